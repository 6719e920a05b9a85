// Press feedback.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

// The press flash: white over the pressed rectangle, alpha 1 falling by 0.06 a
// frame, so it is drawn in 17 frames.
class ObjectClick : public Component {
 public:
  ObjectClick(int x1, int y1, int x2, int y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}
  int draw_layer() const override { return layer_flash; }
  void create(Game&) override { alpha = 1; }
  void step(Game& g) override;
  void draw(Game& g) override;
  bool animating() const override { return true; }

  int x1, y1, x2, y2;
  double alpha = 1;
};

// The flash of a control that changes the screen. It lives across the switch,
// so the press shows on the screen it opened: the same white, starting fainter
// (0.5) and falling by 0.05 a frame, ten frames in all.
class ObjectClickPersistent : public Component {
 public:
  ObjectClickPersistent(int x1, int y1, int x2, int y2) : x1(x1), y1(y1), x2(x2), y2(y2) {
    set_whole_run();
  }
  int draw_layer() const override { return layer_flash; }
  void step(Game& g) override;
  void draw(Game& g) override;
  bool animating() const override { return true; }

  int x1, y1, x2, y2;
  double alpha = 0.5;
};

}  // namespace rollbook
