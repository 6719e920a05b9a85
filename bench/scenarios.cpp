#include "scenarios.hpp"

#include "draw/canvas.hpp"
#include "presets/make_master.hpp"
#include "savefile/save_limits.hpp"
#include "sheet/check_table.hpp"
#include "sheet/roll_row_table.hpp"
#include "shell/tab_bar.hpp"

namespace rollbook::bench {

namespace {

void settle(headless::Harness& h) { h.frames(20); }  // the flashes of the setup gone

void press_tab(headless::Harness& h, const TabLayout& t) { h.press(t.rect.cx(), t.rect.cy()); }

// Both dice settings at two digits, the widest they draw.
void dice(headless::Harness& h) {
  h.state().diceamount = 40;
  h.state().dcustomn = 40;
  settle(h);
}

void dice_overlay(headless::Harness& h) {
  h.state().diceamount = 40;
  for (int i = 0; i < 40; ++i) h.random.queue.push_back(10 + i % 10);  // two digits each
  h.press(190, 290);                                                   // D20
  settle(h);
}

// Every check row rolled and marked, initiative and the hit die rolled, the
// death saves counted: the most the rolls screen draws.
void rolls(headless::Harness& h) {
  press_tab(h, tab_rolls);
  h.state().proficiency = 6;
  h.state().hitdice = 12;
  h.state().saves = 2;
  h.state().failures = 1;
  for (const CheckLayout& c : check_rows) {
    h.press(c.mark_rect.cx(), c.mark_rect.cy());
    h.press(c.row.cx(), c.row.cy());
  }
  for (const RollRowLayout& r : roll_rows) h.press(r.rect.cx(), r.rect.cy());
  settle(h);
}

// Every score at -99, the widest numbers and modifiers, and a long name.
void stats(headless::Harness& h) {
  GlobalState& s = h.state();
  s.strength = s.dexterity = s.constitution = s.intelligence = s.wisdom = s.charisma = -99;
  s.proficiency = 99;
  s.hitdice = 100;
  s.profilename1 = "Aldric the Unwavering of the Northern Marches";
  press_tab(h, tab_stats);
  settle(h);
}

// A profile whose name is a megabyte long: only its beginning is drawn.
void stats_megabyte_name(headless::Harness& h) {
  h.state().profilename1 = std::string(1 << 20, 'M');
  press_tab(h, tab_stats);
  settle(h);
}

// The same screen pressed every frame on an empty spot: a press that changes
// nothing, which the profile guard checks by reading every text.
void press_empty_spot(headless::Harness& h) { h.face().frame(Pointer{30, 450, true, true}); }

// A preset of eight slots of ten dice each, rolled.
void preset_rolled(headless::Harness& h) {
  press_tab(h, tab_make);
  h.frames(1);
  ObjectMakeRoll& p = h.find<ObjectMakeMaster>()->preset(1);
  p.def.name = "Meteor swarm";
  for (std::size_t s = 0; s < 8; ++s) {
    p.def.value[s] = 6;  // D20
    p.def.valueamount[s] = 10;
    p.def.usevalue[s] = 1;
  }
  for (int i = 0; i < 80; ++i) h.random.queue.push_back(10 + i % 11);
  h.press(128, 250);  // roll
  settle(h);
}

// All ten counters with names at their longest and four-digit values.
void resources(headless::Harness& h) {
  press_tab(h, tab_make);
  h.press(50, 40);  // the toggle
  auto& rows = h.find<ObjectMakeMaster>()->resources->rows;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].rn = std::string(r == 0 ? "Spell slots 1" : "Ki points 10");
    rows[r].rq = 8888;
    rows[r].rqm = 9999;
  }
  settle(h);
}

// One new press flash a frame over the tabs in turn: as each lives 17
// frames, 17 are alive in every measured frame.
void one_more_flash(headless::Harness& h) {
  static unsigned next = 0;
  h.game().flash(tabs[next++ % std::size(tabs)]->rect);
}
void tab_flashes(headless::Harness& h) {
  for (int i = 0; i < 17; ++i) {
    one_more_flash(h);
    h.frames(1);
  }
}

// What any frame costs at least: the canvas cleared, then one fill over all of it.
Canvas floor_canvas;
void floor_frame(headless::Harness&) {
  floor_canvas.clear(0x141821);
  floor_canvas.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, 0x1f2532);
}

constexpr Scenario all[] = {
    {"floor", "a canvas clear and one full-canvas fill", nullptr, nullptr, floor_frame},
    {"dice", "the dice screen, 40 dice of a 40-faced custom die", dice},
    {"dice_overlay_40", "the dice overlay with 40 two-digit values", dice_overlay},
    {"rolls", "the rolls screen, every row rolled and marked", rolls},
    {"stats", "the stats screen, every score at -99 and a long name", stats},
    {"stats_megabyte_name", "the stats screen of a profile with a megabyte name",
     stats_megabyte_name},
    {"stats_megabyte_name_pressed", "the same, pressed every frame on an empty spot",
     stats_megabyte_name, nullptr, press_empty_spot},
    {"preset_rolled", "a preset of 8 slots of 10 dice, rolled", preset_rolled},
    {"resources", "all ten resource counters, long names, four digits", resources},
    {"tab_bar_17_flashes", "the dice screen with 17 live flashes over the tabs", tab_flashes,
     one_more_flash},
};

}  // namespace

std::span<const Scenario> scenarios() { return all; }

const Scenario* find_scenario(std::string_view name) {
  for (const Scenario& s : all)
    if (name == s.name) return &s;
  return nullptr;
}

void run_frame(const Scenario& s, headless::Harness& h) {
  if (s.before_frame) s.before_frame(h);
  if (s.instead)
    s.instead(h);
  else
    h.face().frame(Pointer{});
}

std::string full_save_file() {
  headless::Harness h;
  for (int n = 1; n <= 4; ++n) {
    GlobalState& g = h.state();
    std::string* names[] = {&g.profilename1, &g.profilename2, &g.profilename3, &g.profilename4};
    *names[n - 1] = "Adventurer " + std::to_string(n) + " \"the bold\" of the long road";
    g.strength = -17 + n, g.dexterity = 18, g.constitution = 99, g.intelligence = -99;
    g.wisdom = 13, g.charisma = 8, g.proficiency = 6, g.hitdice = 12;
    g.saves = 2, g.failures = 1, g.diceamount = 40, g.dcustomn = 37;
    for (std::size_t k = 0; k < g.prof.size(); ++k) g.prof[k] = static_cast<double>((k + n) % 2);
    ObjectMakeMaster& m = *h.find<ObjectMakeMaster>();
    for (int p = 1; p <= preset_count; ++p) {
      PresetDefinition& d = m.preset(p).def;
      d.name = "Preset " + std::to_string(p) + ": fire, frost and thunder";
      d.totalname = "DAMAGE";
      for (std::size_t s = 0; s < 8; ++s) {
        d.value[s] = static_cast<double>((static_cast<std::size_t>(p + n) + s) % 14);
        d.valueamount[s] = static_cast<double>(1 + s);
        d.usevalue[s] = static_cast<double>(s % 2);
      }
    }
    for (std::size_t k = 0; k < m.resources->rows.size(); ++k)
      m.resources->rows[k] = {static_cast<double>(k * 7) + n, 9999,
                              "Counter " + std::to_string(k + 1) + " of " + std::to_string(n)};
    h.frames(1);  // the manager's mirror takes the values
    press_tab(h, tab_save);
    if (n < 4) press_tab(h, tab_profile);
  }
  return *h.store.bytes;
}

std::string bounds_save_file() {
  const std::string full = full_save_file();
  // Lines of about 100 bytes: 10,000 of them stay under 1 MiB.
  const auto file = [&full](std::size_t lines) {
    std::string s = full;
    const std::size_t keys = lines / 2;
    for (int n = 1; n <= profile_count; ++n) {
      s += "[Save" + std::to_string(n) + "]\n";
      for (std::size_t k = n - 1; k < keys; k += profile_count)
        s += "note_" + std::to_string(k) + "=\"" + std::string(84, 'k') + "\"\n";
    }
    s += "[Notes]\n";
    for (std::size_t k = keys + 1; k < lines; ++k)
      s += "; comment " + std::to_string(k) + " " + std::string(84, 'c') + "\n";
    return s;
  };
  // The full file's own blank lines count too: the most that is still taken.
  std::size_t lines = max_kept_lines;
  while (lines > 0 && !save_unreadable_reason(file(lines)).empty()) --lines;
  return file(lines);
}

}  // namespace rollbook::bench
