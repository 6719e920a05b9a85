#include "sheet/check_row.hpp"

#include "sheet/fit_text.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectCheckRow::create(Game&) {
  n = 0;
  nt = 0;
}

double ObjectCheckRow::bonus(const Game& g) const {
  // Any mark but 0 counts, though only a mark of 1 is drawn.
  return g.state().prof[layout.mark - 1] != 0 ? g.state().proficiency : 0;
}

void ObjectCheckRow::step(Game& g) {
  const double mod = ability_modifier(g.state().*layout.ability);
  const bool rolled = g.tapped(layout.row, press_left);
  if (rolled) n = g.random().range(1, 20);
  // Every frame: the roll stays, the rest follows the score, bonus and mark.
  nt = n + mod + bonus(g);
  if (rolled)
    g.result(std::string(layout.name) + ": " + format_number(nt) + " (" + format_number(n) + " " +
             format_modifier(mod) + " +" + format_number(bonus(g)) + ")");
}

void ObjectCheckRow::draw(Game& g) {
  const double mod = ability_modifier(g.state().*layout.ability);
  // Again here: a profile loaded this frame is clamped after the steps.
  nt = n + mod + bonus(g);
  const FitCell cells[] = {
      {layout.text_x[0], "", n, c_white},
      {layout.text_x[1], mod >= 0 ? "+" : "", mod, c_white},
      {layout.text_x[2], "+", bonus(g), c_white},
      {layout.text_x[3], "", nt, c_green},
  };
  draw_fitted(g.painter(), layout.text_y, values_left(layout), values_right(layout), cells,
              FontId::font_pixel_16);
}

}  // namespace rollbook
