// object_dice_controller: the six die buttons, the custom die with its
// stepper, and the last roll that the overlay (dice_overlay.hpp) shows.
#pragma once

#include <string>

#include "draw/art.hpp"
#include "shell/component.hpp"

namespace rollbook {

struct DieButton {
  int faces;
  Box rect;
  int label_x;
  int label_y;
};

inline constexpr DieButton die_buttons[] = {
    {.faces = 4, .rect = {16, 64, 111, 127}, .label_x = 66, .label_y = 100},
    {.faces = 6, .rect = {144, 64, 239, 127}, .label_x = 194, .label_y = 100},
    {.faces = 8, .rect = {16, 160, 111, 223}, .label_x = 66, .label_y = 196},
    {.faces = 10, .rect = {144, 160, 239, 223}, .label_x = 194, .label_y = 196},
    {.faces = 12, .rect = {16, 256, 111, 319}, .label_x = 66, .label_y = 292},
    {.faces = 20, .rect = {144, 256, 239, 319}, .label_x = 194, .label_y = 292},
};
inline constexpr Box custom_fewer{78, 384, 127, 415};
inline constexpr Box custom_more{78, 352, 127, 383};
inline constexpr Box custom_die{16, 352, 77, 415};
inline constexpr int overlay_wrap_width = 205;

class ObjectDiceController : public Component {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  void on_timer(Game& g) override;

  double view = 0;       // 1 while the overlay of the last roll is shown
  double dice = 0;       // faces of the dice of the last roll
  double dicetotal = 0;  // sum of the last roll
  std::string list;      // the last roll's values, largest first, joined by "+"

 private:
  // Only the 20-faced die's button ends the values with a blank.
  void roll(Game& g, int faces, bool trailing_blank);
};

}  // namespace rollbook
