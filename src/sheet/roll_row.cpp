#include "sheet/roll_row.hpp"

#include <climits>

#include "sheet/d20_roll.hpp"
#include "sheet/fit_text.hpp"
#include "shell/game.hpp"

namespace rollbook {

int hit_die_faces(double hitdice) { return whole_in(hitdice, 1, INT_MAX); }

void ObjectRollRow::create(Game&) {
  n = 0;
  nt = 0;
}

void ObjectRollRow::step(Game& g) {
  const double mod = ability_modifier(g.state().*layout.ability);
  if (!g.tapped(layout.rect, press_left)) {
    nt = n + mod;
    return;
  }
  // The hit die is no d20: advantage is not its to spend.
  D20Roll d;
  if (layout.hit_die) {
    d.kept = g.random().range(1, hit_die_faces(g.state().hitdice));
  } else {
    d = roll_d20(g, D20Test::check);  // initiative
  }
  n = d.kept;
  nt = n + mod;
  g.result(std::string(layout.name) + ": " + format_number(nt + d.chips.total) + " (" + d.said() +
               (d.plain() ? " " : ", ") + format_modifier(mod) + d.chips_said() + ")",
           layout.hit_die ? std::string() : d.natural());
}

void ObjectRollRow::controls(const Game& g, ControlList& out) const {
  // The hit die spends no choice; the total once the row has rolled.
  std::string name = std::string(layout.name) +
                     (layout.hit_die ? ", roll" : d20_roll_words(g.table_rules().mode()));
  if (n != 0) name += ", " + format_number(nt);
  out.add(name, layout.rect, layout.column);
}

void ObjectRollRow::draw(Game& g) {
  const double mod = ability_modifier(g.state().*layout.ability);
  // Again here: a profile loaded this frame is clamped after the steps.
  nt = n + mod;
  const FitCell cells[] = {
      {layout.text_x[0], "", n, c_white},
      {layout.text_x[1], mod >= 0 ? "+" : "", mod, c_white},
      {layout.text_x[2], "", nt, c_green},
  };
  draw_fitted(g.painter(), layout.text_y, roll_row_values_left, layout.rect.x2 - 1, cells,
              FontId::font_pixel_16);
}

}  // namespace rollbook
