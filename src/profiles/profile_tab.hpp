// object_profile: the profile tab, which switches to the next profile and
// draws the current number; object_profile_name: the name field it makes,
// which renames the profile and shows the name on the stats screen only.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

class ObjectProfile : public Component {
 public:
  // Before the preset manager, which then reloads the profile switched to.
  StepPhase step_phase() const override { return StepPhase::profile_controls; }
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  int x = 0, y = 0;
};

class ObjectProfileName : public Component {
 public:
  ObjectProfileName(int x, int y) : x(x), y(y) {}
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  int x, y;
};

}  // namespace rollbook
