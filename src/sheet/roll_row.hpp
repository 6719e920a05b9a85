// A roll row: initiative or the hit die.
#pragma once

#include "sheet/roll_row_table.hpp"
#include "shell/component.hpp"

namespace rollbook {

class ObjectRollRow : public Component {
 public:
  explicit ObjectRollRow(const RollRowLayout& layout) : layout(layout) {}
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  const RollRowLayout& layout;
  double n = 0;   // the last roll, 0 before the first press
  double nt = 0;  // the total shown
};

}  // namespace rollbook
