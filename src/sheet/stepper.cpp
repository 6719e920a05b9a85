#include "sheet/stepper.hpp"

#include "sheet/fit_text.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectStepper::step(Game& g) {
  double& v = g.state().*layout.field;
  // The plus guard sees the value the minus left, so a press on the shared
  // column lowers and raises again, except at the lower guard.
  bool changed = false;
  if (v > layout.lowest && g.tapped(layout.minus, press_left)) v -= 1, changed = true;
  if (v < layout.highest && g.tapped(layout.plus, press_left)) v += 1, changed = true;
  if (changed) g.announce(std::string(layout.label) + " " + layout.prefix + format_number(v));
}

void ObjectStepper::controls(const Game& g, ControlList& out) const {
  const std::string value =
      std::string(layout.label) + " " + layout.prefix + format_number(g.state().*layout.field);
  out.add(value + ", minus", layout.minus);
  out.add(value + ", plus", layout.plus);
}

void ObjectStepper::draw(Game& g) {
  Painter& p = g.painter();
  const double v = g.state().*layout.field;
  const Box f = value_field(layout);
  const FitCell value{layout.anchor_x, layout.prefix, v, c_green};
  draw_fitted(p, layout.anchor_y, f.x1 + 2, f.x2 - 2, {&value, 1}, FontId::font_pixel_32);
  if (!layout.shows_modifier) return;
  const Box m = modifier_field(layout);
  const FitCell mod{m.cx(), ability_modifier(v) >= 0 ? "+" : "", ability_modifier(v), c_white};
  draw_fitted(p, m.cy(), m.x1 + 2, m.x2 - 2, {&mod, 1}, FontId::font_pixel_16);
}

}  // namespace rollbook
