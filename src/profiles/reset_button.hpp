// object_reset: the reset button. It deletes the current profile's section
// and reads the character values back, which are then the defaults.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

class ObjectReset : public Component {
 public:
  // Before the preset manager, which then reloads the presets from the file
  // as the deletion left it.
  StepPhase step_phase() const override { return StepPhase::profile_controls; }
  void step(Game& g) override;
  void draw(Game& g) override;
};

}  // namespace rollbook
