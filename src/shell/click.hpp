// Press feedback.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

// White over a rectangle, its alpha falling by a fixed step each frame until
// it is gone.
class FadingFlash : public Component {
 public:
  FadingFlash(int x1, int y1, int x2, int y2, double start, double fall)
      : x1(x1), y1(y1), x2(x2), y2(y2), alpha(start), start_(start), fall_(fall) {}
  int draw_layer() const override { return layer_; }
  // Set before it is drawn: a control that opens an overlay over itself
  // flashes beneath it, so the flash never hides what the press brought.
  void set_layer(int layer) { layer_ = layer; }
  void create(Game&) override { alpha = start_; }
  void step(Game& g) override;
  void draw(Game& g) override;
  bool animating() const override { return true; }

  int x1, y1, x2, y2;
  double alpha;

 private:
  double start_, fall_;
  int layer_ = layer_flash;
};

// The press flash: alpha 1 falling by 0.06 a frame, so it is drawn in 17
// frames; it ends with its screen.
class ObjectClick : public FadingFlash {
 public:
  ObjectClick(int x1, int y1, int x2, int y2) : FadingFlash(x1, y1, x2, y2, 1.0, 0.06) {}
};

// The flash of a control that changes the screen. It lives across the switch,
// so the press shows on the screen it opened: the same white, starting fainter
// (0.5) and falling by 0.05 a frame, ten frames in all.
class ObjectClickPersistent : public FadingFlash {
 public:
  ObjectClickPersistent(int x1, int y1, int x2, int y2) : FadingFlash(x1, y1, x2, y2, 0.5, 0.05) {
    set_whole_run();
  }
};

}  // namespace rollbook
