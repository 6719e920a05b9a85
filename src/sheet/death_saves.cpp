#include "sheet/death_saves.hpp"

#include <algorithm>

#include "sheet/roll_row_table.hpp"
#include "sheet/sheet_art.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

std::string count_of(double v, const char* one, const char* many) {
  return format_number(v) + " " + (v == 1 ? one : many);
}

// The counts as they are drawn: the clamp runs after this step.
double shown(double v) { return std::clamp(v, 0.0, 3.0); }

std::string counts(const GlobalState& s) {
  return count_of(shown(s.saves), "success", "successes") + ", " +
         count_of(shown(s.failures), "failure", "failures");
}

}  // namespace

void ObjectDeathSaves::create(Game&) { n = 0; }

void ObjectDeathSaves::step(Game& g) {
  GlobalState& s = g.state();
  // No guards: a count may leave 0..3 here, the clamp brings it back before
  // anything is drawn, and every press still flashes.
  if (g.tapped(death_roll, press_left)) {
    n = g.random().range(1, 20);
    // A save: Bless, Bane and a flat bonus count toward the 10.
    const ChipRoll chips = take_chips(g.table_rules().chips(), D20Test::save, g.random());
    const bool success = n + chips.total >= 10;
    (success ? s.saves : s.failures) += 1;
    const std::string rolled = chips.said.empty() ? format_number(n)
                                                  : format_number(n + chips.total) + " (" +
                                                        format_number(n) + ", " + chips.said + ")";
    g.result("Death save: " + rolled + (success ? ", success (" : ", failure (") + counts(s) + ")");
  }
  bool corrected = false;
  if (g.tapped(successes_minus, press_left)) s.saves -= 1, corrected = true;
  if (g.tapped(successes_plus, press_left)) s.saves += 1, corrected = true;
  if (g.tapped(failures_minus, press_left)) s.failures -= 1, corrected = true;
  if (g.tapped(failures_plus, press_left)) s.failures += 1, corrected = true;
  if (corrected) g.announce("Death saves: " + counts(s));
}

void ObjectDeathSaves::controls(const Game& g, ControlList& out) const {
  // Each stepper with the count it changes, as the marks show it.
  const std::string ok = "Death save successes " + format_number(shown(g.state().saves));
  const std::string bad = "Death save failures " + format_number(shown(g.state().failures));
  // The steppers read after the roll, a count's pair at a time: a column of
  // their own, so the tall roll button does not join their two lines.
  const int col = roll_row_column;
  out.add("Death save, roll", death_roll, col);
  out.add(ok + ", minus", successes_minus, col + 1);
  out.add(ok + ", plus", successes_plus, col + 1);
  out.add(bad + ", minus", failures_minus, col + 1);
  out.add(bad + ", plus", failures_plus, col + 1);
}

void ObjectDeathSaves::draw(Game& g) {
  const Sprite& mark = sprite_proficiency_circle();
  for (int i = 0; i < 3; ++i) {
    if (g.state().saves >= i + 1) g.painter().sprite(mark, 1, death_mark_x[i], successes_mark_y);
    if (g.state().failures >= i + 1) g.painter().sprite(mark, 1, death_mark_x[i], failures_mark_y);
  }
}

}  // namespace rollbook
