#include "shell/click.hpp"

#include "shell/game.hpp"

namespace rollbook {

void FadingFlash::step(Game& g) {
  alpha -= fall_;
  // The margin keeps a flash whose steps add up to its start from lingering
  // one frame on a rounding remainder.
  if (alpha <= 1e-9) g.remove(*this);
}

void FadingFlash::draw(Game& g) {
  Painter& p = g.painter();
  p.set_alpha(alpha);
  p.set_colour(c_white);
  p.rect({x1, y1, x2, y2});
  p.set_alpha(1);
}

}  // namespace rollbook
