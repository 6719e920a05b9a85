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

// The switch of one press on the profile tab, without its flash and without
// the guard's note: the next profile's character values, or the same values
// without a file, said unless `say` is false. The preset manager's reload is
// the caller's.
void switch_to_next_profile(Game& g, bool say = true);

class ObjectProfileName : public Component {
 public:
  ObjectProfileName(int x, int y) : x(x), y(y) {}
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  int x, y;
};

}  // namespace rollbook
