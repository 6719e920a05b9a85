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
  // The screen's save tab, for a save that is not a press on it.
  void create(Game& g) override;
  void step(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;
  // The save itself; false when it could not be written (the player is told).
  bool save(Game& g);

 private:
  const PresetRecord& presets_;
};

// The save tab's save, for a front end's own Save (the desktop's close
// question); false when nothing was written. Run a frame after it.
bool save_current_profile(Game& g);

}  // namespace rollbook
