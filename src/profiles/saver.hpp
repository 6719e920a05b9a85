// object_saver: the save tab. It writes `profile` and the whole section of
// the current profile: character keys from global_state, preset and resource
// keys from the preset manager's mirror.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

struct PresetRecord;

class ObjectSaver : public Component {
 public:
  // The mirror lives for the whole run, longer than any tab.
  explicit ObjectSaver(const PresetRecord& presets) : presets_(presets) {}
  // After the preset manager, whose step refreshes the mirror first.
  StepPhase step_phase() const override { return StepPhase::rest; }
  void step(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

 private:
  const PresetRecord& presets_;
};

}  // namespace rollbook
