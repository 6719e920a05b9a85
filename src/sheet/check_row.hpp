// A check row: a press rolls a 20-sided die; the row shows the roll, the
// ability modifier, the bonus when marked and the total.
#pragma once

#include "sheet/check_table.hpp"
#include "shell/component.hpp"

namespace rollbook {

class ObjectCheckRow : public Component {
 public:
  explicit ObjectCheckRow(const CheckLayout& layout) : layout(layout) {}
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  const CheckLayout& layout;
  double n = 0;   // the last roll, 0 before the first press
  double nt = 0;  // the total shown

 private:
  double bonus(const Game& g) const;
};

}  // namespace rollbook
