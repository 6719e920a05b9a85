#include "shell/click.hpp"

#include "shell/game.hpp"

namespace rollbook {

namespace {

void draw_flash(Game& g, int x1, int y1, int x2, int y2, double alpha) {
  Painter& p = g.painter();
  p.set_alpha(alpha);
  p.set_colour(c_white);
  p.rect(x1, y1, x2, y2);
  p.set_alpha(1);
}

}  // namespace

void ObjectClick::step(Game& g) {
  alpha -= 0.06;
  if (alpha <= 0) g.remove(*this);
}

void ObjectClick::draw(Game& g) { draw_flash(g, x1, y1, x2, y2, alpha); }

void ObjectClickPersistent::step(Game& g) {
  alpha -= 0.05;
  if (alpha <= 1e-9) g.remove(*this);
}

void ObjectClickPersistent::draw(Game& g) { draw_flash(g, x1, y1, x2, y2, alpha); }

}  // namespace rollbook
