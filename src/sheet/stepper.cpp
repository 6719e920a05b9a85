#include "sheet/stepper.hpp"

#include "sheet/fit_text.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectStepper::step(Game& g) {
  double& v = g.state().*spec.field;
  // The plus guard sees the value the minus left, so a press on the shared
  // column lowers and raises again, except at the lower guard.
  if (v > spec.lowest && g.tapped(spec.minus, press_left)) v -= 1;
  if (v < spec.highest && g.tapped(spec.plus, press_left)) v += 1;
}

void ObjectStepper::draw(Game& g) {
  Painter& p = g.painter();
  const double v = g.state().*spec.field;
  const Box f = value_field(spec);
  const FitCell value{spec.anchor_x, spec.prefix, v, c_green};
  draw_fitted(p, spec.anchor_y, f.x1 + 2, f.x2 - 2, {&value, 1}, FontId::font_pixel_32);
  if (!spec.shows_modifier) return;
  const Box m = modifier_field(spec);
  const FitCell mod{m.cx(), ability_modifier(v) >= 0 ? "+" : "", ability_modifier(v), c_white};
  draw_fitted(p, m.cy(), m.x1 + 2, m.x2 - 2, {&mod, 1}, FontId::font_pixel_16);
}

}  // namespace rollbook
