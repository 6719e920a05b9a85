// At the table: the panel's steps on hit points, hit dice, rests, conditions
// and refills. The front ends show the panel and call these between frames
// (then run a frame); what each step does and says is decided here. A rest
// offers Undo, back to the exact values before it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "savefile/save_keys.hpp"
#include "shell/component.hpp"
#include "shell/game.hpp"
#include "table/caster.hpp"

namespace rollbook {

// The resource counters as the table needs them; the app supplies it, as the
// table never sees the preset manager.
using CounterRows = std::array<ResourceRow, resource_rows>;
struct CounterAccess {
  virtual ~CounterAccess() = default;
  virtual const CounterRows& rows() = 0;       // the counters as they stand
  virtual void put(const CounterRows& r) = 0;  // these values instead
};

enum class HitPointStep : std::uint8_t { damage, heal, temp, max, hit_dice };
enum class Rest : std::uint8_t { short_rest, long_rest };

class AtTable : public Component, public UndoStep {
 public:
  explicit AtTable(std::unique_ptr<CounterAccess> counters);
  // After the guard of unsaved changes, which ends an offer on any change.
  StepPhase step_phase() const override { return StepPhase::watch; }
  void step(Game& g) override;

  // Each returns the line it said: the change, or why nothing changed.
  std::string hit_points(Game& g, HitPointStep step, std::string_view typed);
  std::string spend_hit_die(Game& g);
  std::string rest(Game& g, Rest kind);
  std::string toggle_condition(Game& g, int k);
  std::string set_exhaustion(Game& g, int level);
  std::string set_refill(Game& g, int row, Refill r);
  // The conditions as typed ("poisoned, prone"; unknown names passed over)
  // and the refills as a letter a counter (table_panel.hpp): the desktop's
  // prompts.
  std::string set_conditions(Game& g, std::string_view typed);
  std::string set_refills(Game& g, std::string_view typed);

  // The counters' names and values, for the refill list.
  const CounterRows& counters() { return counters_->rows(); }

  void undo(Game& g) override;

  // The caster's steps; a rest and damage reach them too.
  CasterSteps& caster() { return caster_; }

 private:
  // What a rest changes, all of it.
  struct Values {
    TableValues table;
    double saves = 0;
    double failures = 0;
    CounterRows counters;
    CasterValues caster;
  };
  Values now(Game& g);
  static bool same(const Values& a, const Values& b);

  std::unique_ptr<CounterAccess> counters_;
  CasterSteps caster_;
  Values before_;
  Values after_;
  std::string offered_;  // the rest's line while its Undo stands
  std::string undone_;   // what Undo says
  bool fresh_ = false;   // offered since the last frame
};

// Whether the player uses counter `r` (0-9): named other than its default,
// a maximum above 1 or a refill chosen. The panel lists the others' refills
// apart, behind a "more".
bool counter_in_use(const TableValues& t, const ResourceRow& row, int r);

// The table of the running game; nullptr in a game built without it.
AtTable* at_table(Game& g);

// The line a History entry is shown to the table with:
// "Kestrel — Stealth: 17 (adv 15 / 9, +2 +0), 20:41", the time in the zone
// `minutes_east` of UTC; the name the profile had when the roll was made,
// `profile_name` for an entry that kept none.
std::string share_text(std::string_view profile_name, const HistoryEntry& e, int minutes_east);
// The same at this device's local time.
std::string share_text(std::string_view profile_name, const HistoryEntry& e);

}  // namespace rollbook
