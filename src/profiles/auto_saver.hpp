// "Save automatically": when the player turned it on (remembered on this
// device, in the settings record, never in Save.sav), the save tab's save
// runs by itself, with no press and no flash, a second after the last
// change and when the front end asks for what waits (keep_now). A Save.sav
// that could not be read is never replaced by it: that takes the player's
// two presses still. A failure is told as a failed save is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/component.hpp"

namespace rollbook {

class Game;

// The quiet after the last change before the save runs.
inline constexpr std::int64_t autosave_quiet_ms = 1000;

class AutoSaver : public Component {
 public:
  AutoSaver() { set_whole_run(); }
  // After the guard, whose count of changes it follows.
  StepPhase step_phase() const override { return StepPhase::watch; }
  void create(Game& g) override;
  void step(Game& g) override;
  // Saves now when a save waits.
  void keep_now(Game& g);

 private:
  bool may_save(Game& g) const;
  void save(Game& g);

  std::uint64_t changes_seen_ = 0;
  std::int64_t due_ = -1;  // when the save runs; -1 none
};

// The settings record's word on "Save automatically"; off when it has none.
bool autosave_in_settings(Game& g);
// The record's bytes with that word set to `on`, every other line kept.
std::string with_autosave_setting(const std::optional<std::string>& now, bool on);

}  // namespace rollbook
