// The keeper of the recovery copy (Unsaved.sav, savefile/recovery_copy.hpp):
// every profile's unsaved values outlive a switch, a close, a crash. The
// current profile's unsaved values are kept as they change, always, as the
// newest of that profile; values a switch dropped, or an earlier run left,
// are kept beside them until the player restores or discards them, which
// is asked when that profile is shown again and at start-up. The copy is
// written at most once a second (the game is woken for the write, never
// run idle), at once when the front end asks (keep_now), and in the frame
// of a save or reset, right after it: what the save holds is kept no more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

  // From the guard: a switch dropped profile n's unsaved values, which
  // differ from `saved`, the profile's saved form.
  void dropped_at_switch(Game& g, int n, const ProfileValues& values, const ProfileValues& saved);
  // The Undo of that switch put them back on screen.
  void switch_undone(int n);
  // A save or reset of profile n is about to write `section` (the profile's
  // section as it will be, "" for none): the copy says so first, so that a
  // kill between the two writes offers nothing of it back.
  void before_write(Game& g, int n, std::string_view section);
  // A save or reset of profile n was written, or is on its way: nothing
  // kept of it is wanted any longer, and the copy says so in this frame.
  // What was kept is handed back, for a write that is lost or undone.
  std::vector<KeptProfile> settled(Game& g, int n);
  // That write was lost or undone: what it settled is kept again.
  void put_back(int n, std::vector<KeptProfile> kept);
  // Keeps values of profile n (unsaved against `base`) beside its others
  // and offers them as soon as nothing else is asked, with `lead` as the
  // question: a reset's Undo keeps there the section it did not keep.
  void keep_aside(Game& g, int n, const ProfileValues& values, const ProfileValues& base,
                  std::string lead);

  // Writes the copy now if it waits to be written.
  void keep_now(Game& g);

 private:
  enum class Asked { none, start, back };
  using Held = std::array<std::vector<KeptProfile>, profile_count>;
  std::vector<KeptProfile>& held_of(int n) { return held_[static_cast<std::size_t>(n - 1)]; }
  // A copy read at start: held, but what Save.sav holds already.
  void take(Game& g, const RecoveryCopy& copy);
  std::string start_offer(Game& g) const;
  // What the copy should hold now: the held values, and the current
  // profile's unsaved ones as its newest.
  RecoveryCopy wanted(Game& g);
  std::optional<KeptProfile> live(Game& g);
  void write(Game& g);
  void put(Game& g, RecoveryCopy copy);
  // The guard's count of changes: when the current profile's values last changed.
  void follow_changes(Game& g);
  void hear_landing(Game& g, ByteStore& store);
  // A failed write of the copy told, once until one lands.
  void tell_not_kept(Game& g, const ByteStore& store);
  bool may_offer(Game& g) const;
  // Keeps values of profile n as its newest kept apart from the screen.
  void push(int n, KeptProfile k);
  void offer_back(Game& g, int n);
  void restore(Game& g, int n);
  // Before an answer changes what is held of these profiles: for its Undo.
  void remember(const std::vector<int>& profiles);

  Held held_;                    // the values kept apart from the screen, oldest first
  bool file_changed_ = false;    // Save.sav is not the one the copy read at start was made against
  std::int64_t live_since_ = 0;  // the last change of the current profile's values
  std::uint64_t changes_seen_ = 0;
  bool keep_since_ = false;  // the next change is a Restore's: its time stays
  bool unsaved_seen_ = false;
  int profile_seen_ = 0;
  bool dirty_ = false;    // the copy on record is not what is wanted
  bool at_once_ = false;  // written without waiting for the gap: a save made it old
  bool stored_ = false;   // a copy is on record
  std::int64_t written_at_ = -recovery_gap_ms;
  bool told_failure_ = false;  // a failed write was told; the next one is not
  bool landing_ = false;       // the last write is on its way
  int put_by_switch_ = 0;      // the profile the last switch kept, for its Undo
  // The current profile's values, as of the guard's count of changes, are
  // in a save on its way: they are not kept as unsaved while that stands.
  int saved_live_ = 0;
  std::optional<std::uint64_t> saved_live_changes_;
  // The question standing, and who it asks about; an offer waits while an
  // Undo is offered.
  Asked asked_ = Asked::none;
  int asked_profile_ = 0;
  int offer_due_ = 0;
  std::string aside_lead_;  // what the next offer says, for values kept aside
  // What the Undo of a Restore or Discard puts back.
  std::vector<std::pair<int, std::vector<KeptProfile>>> undo_held_;
  std::optional<ProfileValues> undo_screen_;
  int undo_profile_ = 0;
  std::string undo_what_;
};

RecoveryKeeper* recovery_keeper(Game& g);

// "20:41" and "Dec 25, 20:41" in local time, by the game's clock; a date of
// another year than the clock's says it: "Dec 28, 2025, 21:05". A time no
// clock of ours can mean (before 2000, or past the year 9999: a copy
// edited by hand, a clock that was never set) is "", no date at all.
std::string clock_text(Clock& c, std::int64_t unix_ms);
std::string date_text(Clock& c, std::int64_t unix_ms);
// The clock's time for a moment of today, else its date.
std::string when_text(Clock& c, std::int64_t unix_ms);

}  // namespace rollbook
