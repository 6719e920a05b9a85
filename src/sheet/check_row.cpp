#include "sheet/check_row.hpp"

#include "sheet/d20_roll.hpp"
#include "sheet/fit_text.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// Marks 1-18 are the skills' checks, 19-24 the saving throws.
constexpr int skill_marks = 18;

}  // namespace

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
  if (!g.tapped(layout.row, press_left)) {
    // Every frame: the roll stays, the rest follows the score, bonus and mark.
    nt = n + mod + bonus(g);
    return;
  }
  const D20Roll d = roll_d20(g, layout.mark > skill_marks ? D20Test::save : D20Test::check);
  n = d.kept;
  nt = n + mod + bonus(g);
  // "Stealth: 17 (15 +2 +0)", with advantage "Stealth: 17 (adv 15 / 9, +2 +0)",
  // with a chip "Athletics: 19 (12, +3 +2, Guidance 2)": the row keeps its own sum.
  g.result(std::string(layout.name) + ": " + format_number(nt + d.chips.total) + " (" + d.said() +
               (d.plain() ? " " : ", ") + format_modifier(mod) + " +" + format_number(bonus(g)) +
               d.chips_said() + ")",
           d.natural());
}

void ObjectCheckRow::controls(const Game& g, ControlList& out) const {
  // The choice that waits, and the total the row shows once it has rolled.
  std::string name = std::string(layout.name) + d20_roll_words(g.table_rules().mode());
  if (n != 0) name += ", " + format_number(nt);
  out.add(name, layout.row, layout.column);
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
  draw_fitted(g.painter(), layout.text_y, layout.values_left, layout.values_right, cells,
              FontId::font_pixel_16);
}

}  // namespace rollbook
