// object_deathsaves: the death-save roll and the successes and failures, with
// four small buttons to correct the counts by hand.
#pragma once

#include "draw/canvas.hpp"
#include "shell/component.hpp"

namespace rollbook {

inline constexpr Box death_roll{134, 397, 184, 436};
inline constexpr Box successes_minus{185, 397, 193, 416};
inline constexpr Box successes_plus{194, 397, 202, 416};
inline constexpr Box failures_minus{185, 417, 193, 436};
inline constexpr Box failures_plus{194, 417, 202, 436};
// Top-left corners of the marks for counts 1, 2 and 3.
inline constexpr int death_mark_x[] = {206, 221, 236};
inline constexpr int successes_mark_y = 401;
inline constexpr int failures_mark_y = 421;

class ObjectDeathSaves : public Component {
 public:
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  double n = 0;  // the last roll; it decides the outcome and is never shown
};

}  // namespace rollbook
