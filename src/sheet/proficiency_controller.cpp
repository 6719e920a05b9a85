/*
 * Toggles, lists and draws the proficiency marks straight from the game state's prof array,
 * keeping no copy, so a press also changes the bonus ObjectCheckRow reads there.
 */
#include "sheet/proficiency_controller.hpp"

#include "sheet/check_table.hpp"
#include "sheet/sheet_art.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectProficiencyController::step(Game& g) {
  for (const CheckLayout& c : check_rows) {
    // No flash, no roll: a mark only toggles. 0 becomes 1, anything else 0.
    if (!g.pressed_in(c.mark_rect, press_left)) continue;
    // Marks count from 1 and prof from 0: mark 24 is prof[23].
    double& mark = g.state().prof[c.mark - 1];
    mark = mark == 0 ? 1 : 0;
    g.announce(std::string(c.name) + (mark == 1 ? " proficient" : " not proficient"));
    return;
  }
}

void ObjectProficiencyController::controls(const Game& g, ControlList& out) const {
  for (const CheckLayout& c : check_rows) {
    // Any nonzero mark reads as on, the same test the check row's bonus uses.
    const bool on = g.state().prof[c.mark - 1] != 0;
    out.add_switch(std::string(c.name) + " proficient", c.mark_rect, on, c.column);
  }
}

void ObjectProficiencyController::draw(Game& g) {
  for (const CheckLayout& c : check_rows)
    if (g.state().prof[c.mark - 1] == 1)
      g.painter().sprite(sprite_proficiency_circle(), 1, c.mark_rect.x1, c.mark_rect.y1);
}

}  // namespace rollbook
