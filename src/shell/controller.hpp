// object_controller: start-up of the global state, then the clamp every frame.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

class ObjectController : public Component {
 public:
  ObjectController() { set_whole_run(); }
  StepPhase step_phase() const override { return StepPhase::clamp; }
  void create(Game& g) override;
  void step(Game& g) override;
};

}  // namespace rollbook
