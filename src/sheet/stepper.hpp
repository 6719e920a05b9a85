// A stepper of the stats screen: minus and plus over one field of
// global_state, and the value drawn large and green.
#pragma once

#include "sheet/stepper_table.hpp"
#include "shell/component.hpp"

namespace rollbook {

class ObjectStepper : public Component {
 public:
  explicit ObjectStepper(const StepperLayout& layout) : layout(layout) {}
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  const StepperLayout& layout;
};

}  // namespace rollbook
