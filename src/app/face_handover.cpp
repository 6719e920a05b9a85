/*
 * Carries out the commands that hand a profile over or take one in, as calls on the game's
 * HandoverDesk, and hands out what the desk holds for the page and the window. The desk keeps the
 * take between commands, so picks and a target come after take_in or take_copy and before
 * take_apply.
 */
#include "app/face_handover.hpp"

#include "app/profile_pick.hpp"
#include "profiles/handover_desk.hpp"
#include "profiles/handover_panel.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// The line announced and the line returned differ: the player hears the profile's name, while the
// caller gets what to pass on, the link if there is one, else the text, else the payload.
Said made(Game& g, HandoverDesk& d) {
  HandedOver h = d.hand_over(g);
  if (!h.error.empty()) return {false, h.error};
  const std::string line = "Handed over: " + current_profile_name(g.state());
  g.set_notice(line);
  g.announce(line);
  return {true, !h.link.empty() ? h.link : h.text.empty() ? h.payload : h.text};
}

Said taken(Game& g, HandoverDesk& d, std::string_view text, std::string_view copy_name = {}) {
  bool ok = false;
  const std::string line =
      copy_name.empty() ? d.take_in(g, text, ok) : d.take_in_copy(g, text, copy_name, ok);
  g.set_notice(line, false, !ok);
  return {ok, line};
}

// Take: into the current profile, switching to the one it goes into first
// (asking as any switch does); a switch that dropped changes waits for
// Take again, so its Undo stays offered.
Said applied(Game& g, HandoverDesk& d) {
  // The first apply either finishes, fails with switch_to still 0, or names the profile to switch
  // to.
  std::string line;
  int switch_to = 0;
  if (d.apply(g, line, switch_to)) return {true, line};
  if (switch_to == 0) {
    g.set_notice(line);
    return {false, line};
  }
  // Read before the switch, which may change the answer.
  const bool dropped = g.unsaved();
  pick_profile(g, switch_to);
  if (dropped) return {false, g.notice().text + ". Take again to take the handover in."};
  // Nothing was dropped, so the same take is tried once more, now from the chosen profile.
  if (d.apply(g, line, switch_to)) return {true, line};
  g.set_notice(line);
  return {false, line};
}

}  // namespace

Said handover_act(Game& g, Command c, int number, std::string_view text, std::string_view name) {
  HandoverDesk& d = handover_desk(g);
  switch (c) {
    case Command::hand_over:
      return made(g, d);
    case Command::take_in:
      return taken(g, d, text);
    case Command::take_pick_here:
      return {d.pick(number, false), {}};
    case Command::take_pick_there:
      return {d.pick(number, true), {}};
    case Command::take_all_here:
      d.pick_all(false);
      return {true, {}};
    case Command::take_all_there:
      d.pick_all(true);
      return {true, {}};
    case Command::take_target:
      return {d.set_target(g, number), {}};
    case Command::take_apply:
      return applied(g, d);
    case Command::take_cancel:
      d.cancel();
      return {true, {}};
    case Command::device_name:
      d.set_device_name(g, text);
      return {true, d.device_name(g)};
    case Command::take_copy:
      return taken(g, d, text, name.empty() ? "a copy" : name);
    default:
      return {false, "No such command"};
  }
}

// With no desk yet, s keeps its defaults.
void show_handover(Game& g, HandoverShown& s) {
  HandoverDesk* d = g.find<HandoverDesk>();
  if (!d) return;
  s.text = d->last_made().text;
  s.payload = d->last_made().payload;
  s.device = d->device_name(g);
  const TakeShown t = d->shown(g);
  s.take_open = t.open;
  s.take_heading = t.heading;
  s.take_changes = t.changes;
  for (const ConflictShown& c : t.conflicts)
    s.take_conflicts.push_back({c.label, c.here, c.there, c.there_picked});
  s.take_stale = t.stale;
  s.take_no_base = t.no_base;
  s.take_target = t.target;
}

void draw_handover_window(Game& g, const Canvas& under, std::string_view said, Canvas& out) {
  HandoverDesk& d = handover_desk(g);
  draw_handover_panel(under, d.shown(g), d.last_made(), said, out);
}

}  // namespace rollbook
