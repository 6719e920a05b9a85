#include "sheet/death_saves.hpp"

#include <algorithm>

#include "sheet/sheet_art.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

std::string count_of(double v, const char* one, const char* many) {
  return format_number(v) + " " + (v == 1 ? one : many);
}

}  // namespace

void ObjectDeathSaves::create(Game&) { n = 0; }

void ObjectDeathSaves::step(Game& g) {
  GlobalState& s = g.state();
  // No guards: a count may leave 0..3 here, the clamp brings it back before
  // anything is drawn, and every press still flashes.
  if (g.tapped(death_roll, press_left)) {
    n = g.random().range(1, 20);
    const bool success = n >= 10;
    (success ? s.saves : s.failures) += 1;
    const auto shown = [](double v) { return std::clamp(v, 0.0, 3.0); };
    g.result("Death save: " + format_number(n) + (success ? ", success (" : ", failure (") +
             count_of(shown(s.saves), "success", "successes") + ", " +
             count_of(shown(s.failures), "failure", "failures") + ")");
  }
  if (g.tapped(successes_minus, press_left)) s.saves -= 1;
  if (g.tapped(successes_plus, press_left)) s.saves += 1;
  if (g.tapped(failures_minus, press_left)) s.failures -= 1;
  if (g.tapped(failures_plus, press_left)) s.failures += 1;
}

void ObjectDeathSaves::draw(Game& g) {
  const Sprite& mark = sprite_proficiency_circle();
  for (int i = 0; i < 3; ++i) {
    if (g.state().saves >= i + 1) g.painter().sprite(mark, 1, death_mark_x[i], successes_mark_y);
    if (g.state().failures >= i + 1) g.painter().sprite(mark, 1, death_mark_x[i], failures_mark_y);
  }
}

}  // namespace rollbook
