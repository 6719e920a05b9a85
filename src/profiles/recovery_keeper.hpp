// The keeper of the recovery copy (Unsaved.sav, savefile/recovery_copy.hpp):
// every profile's unsaved values outlive a switch, a close, a crash. The
// current profile's unsaved values are kept as they change; a switch that
// drops a profile's keeps them until the player restores or discards them,
// which is asked when that profile is shown again and at start-up. The copy
// is written at most once a second (the game is woken for the write, never
// run idle) and at once when the front end asks (keep_now).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "profiles/profile_guard.hpp"
#include "savefile/recovery_copy.hpp"
#include "shell/component.hpp"
#include "shell/game.hpp"

namespace rollbook {

// The shortest wait between two writes of the copy.
inline constexpr std::int64_t recovery_gap_ms = 1000;

class RecoveryKeeper : public Component, public ChoiceStep, public UndoStep {
 public:
  RecoveryKeeper() { set_whole_run(); }
  // After the guard, whose word on the values it takes.
  StepPhase step_phase() const override { return StepPhase::watch; }
  void create(Game& g) override;
  void step(Game& g) override;
  void choose(Game& g, std::size_t index) override;
  void undo(Game& g) override;

  // From the guard: a switch dropped profile n's unsaved values.
  void dropped_at_switch(Game& g, int n, const ProfileValues& values);
  // The Undo of that switch put them back on screen.
  void switch_undone(int n);
  // Profile n was saved or reset: nothing of it is kept any longer.
  void settled(int n);

  // Writes the copy now if it waits to be written.
  void keep_now(Game& g);

  // What the copy holds for profile n besides the screen's values, for tests.
  const std::optional<KeptProfile>& held(int n) const { return held_.of(n); }

 private:
  enum class Asked { none, start, back };
  // What the copy should hold now: the held profiles, and the current one's
  // unsaved values unless it is held.
  RecoveryCopy wanted(Game& g);
  void write(Game& g);
  void offer_back(Game& g, int n);
  void restore(Game& g, int n);

  RecoveryCopy held_;            // the profiles kept apart from the screen
  std::int64_t live_since_ = 0;  // the last change of the current profile's values
  std::uint64_t changes_seen_ = 0;
  bool keep_since_ = false;  // the next change is a Restore's: its time stays
  bool unsaved_seen_ = false;
  int profile_seen_ = 0;
  bool dirty_ = false;   // the copy on record is not what is wanted
  bool stored_ = false;  // a copy is on record
  std::int64_t written_at_ = -recovery_gap_ms;
  bool told_failure_ = false;  // a failed write was told; the next one is not
  bool landing_ = false;       // the last write is on its way
  int put_by_switch_ = 0;      // the profile the last switch kept, for its Undo
  // The question standing, and who it asks about; an offer waits while an
  // Undo is offered.
  Asked asked_ = Asked::none;
  int asked_profile_ = 0;
  int offer_due_ = 0;
  // What the Undo of a Restore or Discard puts back.
  RecoveryCopy undo_held_;
  std::optional<ProfileValues> undo_screen_;
  int undo_profile_ = 0;
  std::string undo_what_;
};

RecoveryKeeper* recovery_keeper(Game& g);

// "20:41" and "Dec 25, 20:41" in local time, by the game's clock.
std::string clock_text(Clock& c, std::int64_t unix_ms);
std::string date_text(Clock& c, std::int64_t unix_ms);

}  // namespace rollbook
