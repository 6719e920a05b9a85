// object_proficiency_controller: the 24 proficiency marks, pressed and drawn
// by one component; the marks themselves live in global_state.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

class ObjectProficiencyController : public Component {
 public:
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;
};

}  // namespace rollbook
