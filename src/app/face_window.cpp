// What the face hands out to show beside the canvas: the named data of the
// page and the window, and the pictures a window draws over the canvas.
#include <string>

#include "app/face_drawn.hpp"
#include "app/face_handover.hpp"
#include "app/profile_pick.hpp"
#include "dice/attack_book.hpp"
#include "shell/close_autosave.hpp"
#include "shell/game.hpp"
#include "shell/history_panel.hpp"
#include "shell/notice_choices.hpp"
#include "shell/title.hpp"
#include "table/at_table.hpp"
#include "table/attacks_panel.hpp"
#include "table/caster.hpp"
#include "table/caster_panel.hpp"
#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook {

namespace {

// What the title says after the profile: the choice when it is not
// normal, a critical range below 20, the newest result, and a question
// the notice asks, where it is read whole.
std::string title_tail(const Game& g) {
  // Each part brings its own leading dash, so any of them can be missing without leaving a gap.
  // With advantage chosen and a critical range of 19, "advantage next" comes first and the range
  // after it.
  std::string t;
  const RollMode m = g.table_rules().mode();
  if (m == RollMode::advantage) t += " \u2014 advantage next";
  if (m == RollMode::disadvantage) t += " \u2014 disadvantage next";
  // The one-off bonuses that wait, as the choice does.
  if (const std::string chips = chips_waiting(g.table_rules().chips()); !chips.empty())
    t += " \u2014 " + chips + " next";
  const int range = critical_range(g.state());
  if (range < 20) t += " \u2014 critical " + std::to_string(range) + "\u201320";
  const auto& results = g.history().entries();
  if (!results.empty()) t += " \u2014 " + results.front().line;
  if (!g.notice().choices.empty()) t += " \u2014 " + g.notice().text;
  return t;
}

// Sets s.table first; in a game without a table the rest keeps its defaults. show_caster reads
// that flag, so this must run before it.
void show_table(Game& g, Shown& s) {
  AtTable* table = at_table(g);
  s.table = table != nullptr;
  if (!table) return;
  const TableValues& t = g.state().table;
  s.hit_points_line = hit_points_line(t);
  s.conditions_line = conditions_line(t);
  s.conditions_brief = conditions_count(t);
  // The page reads these by place, so their order must stay that of table_number_fields.
  s.numbers = {t.hp, t.hpmax, t.hptemp, t.hitdiceleft, t.hitdicemax, t.exhaustion};
  for (int k = 0; k < condition_count; ++k)
    s.conditions[static_cast<std::size_t>(k)] = has_condition(t, k);
  s.conditions_typed = conditions_text(t.conditions);
  const CounterRows& rows = table->counters();
  // The place r is the same row number that the refill commands take, and each row's values follow
  // the order of counter_fields.
  for (std::size_t r = 0; r < rows.size(); ++r)
    s.counters[r] = {rows[r].rn, rows[r].rq, rows[r].rqm, refill_of(t, static_cast<int>(r)),
                     counter_in_use(t, rows[r], static_cast<int>(r))};
  s.refills_typed = refills_text(t);
}

void show_caster(Game& g, Shown& s) {
  if (!s.table) return;
  const CasterValues& c = g.state().caster;
  CasterShown& out = s.caster;
  for (std::size_t k = 0; k < c.slotmax.size(); ++k) {
    out.slot_max[k] = static_cast<int>(c.slotmax[k]);
    out.slot_used[k] = static_cast<int>(c.slotused[k]);
  }
  out.pact_max = static_cast<int>(c.pactmax);
  out.pact_level = static_cast<int>(c.pactlevel);
  out.pact_used = static_cast<int>(c.pactused);
  out.spell_ability = static_cast<int>(c.spellability);
  out.spell_numbers = spell_numbers_line(g.state());
  out.concentrating = c.concentration != 0;
  out.spell = c.concentrationspell;
  out.slots_line = slots_line(c);
  out.concentration_line = concentration_line(c);
}

}  // namespace

// Builds a fresh Shown on each call and keeps it only if it differs from the last, raising the
// version by one. A front end can thus compare versions to see whether to redraw. The reference is
// to the kept copy, which a later call may overwrite.
const Shown& GameFace::shown() {
  Shown s;
  s.title = window_title(game_);
  s.window_title = s.title + title_tail(game_);
  s.unsaved = game_.unsaved();
  const Notice& n = game_.notice();
  s.notice = n.text;
  s.notice_is_error = n.is_error;
  s.can_undo = game_.can_undo();
  s.choices = n.choices;
  show_table(game_, s);
  s.profile = known_profile(game_.state().profile);
  // The other profiles' names come from the file: read again only when it
  // may have changed.
  const std::uint64_t key[3] = {static_cast<std::uint64_t>(s.profile), s.unsaved, n.version};
  // The key is the profile, whether it is unsaved, and the notice's version; while all three stay
  // the same the names already held are used and the file is not read.
  if (!std::equal(key, key + 3, names_key_)) {
    std::copy(key, key + 3, names_key_);
    shown_.profile_names = profile_list_names(game_);
  }
  s.profile_names = shown_.profile_names;
  s.roll_mode = game_.table_rules().mode();
  s.critical_range = rollbook::critical_range(game_.state());
  s.recent_typed = game_.table_rules().typed();
  s.autosave = game_.autosave();
  const Attacks& attacks = game_.state().attacks;
  // Copies only the attacks in use, so the empty places at the end are not handed out.
  s.attacks.assign(attacks.begin(), attacks.begin() + attacks_made(attacks));
  s.chips = game_.table_rules().chips();
  s.chips_line = chips_waiting(s.chips);
  show_caster(game_, s);
  show_handover(game_, s.handover);
  // Comes after show_handover, which fills take_open and the heading. Only the window's title gets
  // it; s.title stays the plain one.
  if (s.handover.take_open) s.window_title += " \u2014 " + s.handover.take_heading;
  // Takes over the old version before comparing, so that the number itself never counts as a
  // difference.
  s.version = shown_.version;
  if (!(s == shown_)) {
    ++s.version;
    shown_ = std::move(s);
  }
  return shown_;
}

// Draws the notice over the canvas first, then at most one panel over that. The order of the
// branches decides when several are asked for: History, profiles, caster, attacks, bonuses, table,
// handover. The caster and table branches also need a table in the game, and without one the
// choice falls through to those after them. All panels share one canvas, so the picture returned
// lasts only until the next call.
const Canvas& GameFace::window_picture(const TablePanels& panels, bool history) {
  take_duty(Duty::notice_undo);
  const Canvas& under = drawn_->overlay.with_notice(canvas(), game_.notice(), game_.can_undo());
  if (history) {
    take_duty(Duty::history);
    draw_history_panel(under, game_.history(), drawn_->panel, panels.history_pick);
  } else if (panels.profiles) {
    take_duty(Duty::at_table);
    draw_profile_list(under, profile_list_names(game_), profile(), drawn_->panel);
  } else if (at_table(game_) && panels.caster) {
    take_duty(Duty::at_table);
    draw_caster_panel(under, game_.state(), panels.said, drawn_->panel);
  } else if (panels.attacks || panels.bonuses) {
    take_duty(Duty::at_table);
    if (panels.attacks)
      draw_attacks_panel(under, game_.state().attacks, panels.said, drawn_->panel);
    else
      draw_bonus_panel(under, game_.table_rules().chips(), panels.said, drawn_->panel);
  } else if (AtTable* table = at_table(game_); table && panels.table) {
    take_duty(Duty::at_table);
    draw_table_panel(under, game_.state().table, table->counters(), panels.said, drawn_->panel);
  } else if (panels.handover) {
    take_duty(Duty::import_export);
    draw_handover_window(game_, under, panels.said, drawn_->panel);
  } else {
    return under;
  }
  return drawn_->panel;
}

// The overlay remembers where it last drew the strip, so the text is tested first: once the notice
// is empty, that old place must not catch a press.
bool GameFace::on_notice(int x, int y) {
  return !game_.notice().text.empty() && drawn_->overlay.on_notice(x, y);
}

// A press off the strip gives -1, which no choice has, since they count from 0.
int GameFace::notice_choice_at(int x, int y) {
  return on_notice(x, y) ? rollbook::notice_choice_at(game_.notice(), x, y) : -1;
}

ControlList GameFace::window_controls() { return with_notice_choices(controls(), game_.notice()); }

// The item for saving by itself is added only while autosave is off. close_reply_at tests the same
// condition, and the two must stay in step, or a press would hit an item that is not drawn.
const Canvas& GameFace::close_picture() {
  take_duty(Duty::close_question);
  const Canvas& asked = drawn_->overlay.close_question(canvas(), close_question());
  return game_.autosave() ? asked : with_close_autosave(asked, drawn_->closing);
}

// The question's own answers are tried first. The added item answers as Save with true beside it,
// which sets it apart from a plain Save.
CloseReply GameFace::close_reply_at(int x, int y) {
  const CloseAnswer a = close_answer_at(x, y);
  if (a != CloseAnswer::none) return {a, false};
  if (!game_.autosave() && on_close_autosave(x, y)) return {CloseAnswer::save, true};
  return {};
}

// The art is static so that the reference returned outlives the call. The namespace is spelled out
// because the bare name would find this method instead.
const Canvas& GameFace::already_running_picture() {
  static RoomArt art;
  return rollbook::already_running_picture(art);
}

}  // namespace rollbook
