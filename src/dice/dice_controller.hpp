// object_dice_controller: the six die buttons, the custom die with its
// stepper, and the last roll that the overlay (dice_overlay.hpp) shows.
#pragma once

#include <string>

#include "draw/art.hpp"
#include "shell/component.hpp"

namespace rollbook {

// Where a die's label stands (centred on x, y) and in which font.
struct DieLabel {
  int x, y;
  FontId font;
};

// One die button: a row is all it takes to add a die.
struct DieButton {
  int faces;
  Box rect;
  DieLabel label;
  bool trailing_blank = false;  // the values' text of its roll ends with a blank
};

inline constexpr DieButton die_buttons[] = {
    {.faces = 4, .rect = {16, 64, 111, 127}, .label = {66, 100, FontId::font_pixel_64}},
    {.faces = 6, .rect = {144, 64, 239, 127}, .label = {194, 100, FontId::font_pixel_64}},
    {.faces = 8, .rect = {16, 160, 111, 223}, .label = {66, 196, FontId::font_pixel_64}},
    {.faces = 10, .rect = {144, 160, 239, 223}, .label = {194, 196, FontId::font_pixel_64}},
    {.faces = 12, .rect = {16, 256, 111, 319}, .label = {66, 292, FontId::font_pixel_64}},
    // Only the 20-faced die's button ends the values with a blank.
    {.faces = 20,
     .rect = {144, 256, 239, 319},
     .label = {194, 292, FontId::font_pixel_64},
     .trailing_blank = true},
};
inline constexpr Box custom_fewer{78, 384, 127, 415};
inline constexpr Box custom_more{78, 352, 127, 383};
inline constexpr Box custom_die{16, 352, 77, 415};
inline constexpr DieLabel custom_die_label{48, 386, FontId::font_pixel_32};
inline constexpr int overlay_wrap_width = 205;
// While the overlay is shown a press anywhere closes it.
inline constexpr Box overlay_closer{0, 0, Canvas::width - 1, Canvas::height - 1};

class ObjectDiceController : public Component {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  void on_timer(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  double view = 0;       // 1 while the overlay of the last roll is shown
  double dice = 0;       // faces of the dice of the last roll
  double dicetotal = 0;  // sum of the last roll
  std::string list;      // the last roll's values, largest first, joined by "+"

 private:
  void roll(Game& g, int faces, bool trailing_blank);
};

}  // namespace rollbook
