// The keeper of the History across starts: its last entries go to the
// services' History store (History.txt in the data folder, a record of the
// browser's durable store) and come back at the next start. A burst of
// rolls is one write: made once the History has been quiet for a second
// (at the latest some seconds after the first change), at once when the
// front end asks (keep_now), and the game is woken for it, never run idle.
// It also asks before "Clear history" empties the History, and offers Undo.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/component.hpp"
#include "shell/game.hpp"

namespace rollbook {

// The quiet a write waits for, and the longest a change waits however
// busy the table is.
inline constexpr std::int64_t history_quiet_ms = 1000;
inline constexpr std::int64_t history_wait_ms = 5000;

class HistoryKeeper : public Component, public ChoiceStep, public UndoStep {
 public:
  HistoryKeeper() { set_whole_run(); }
  // After every step that adds a result.
  StepPhase step_phase() const override { return StepPhase::watch; }
  void create(Game& g) override;
  void step(Game& g) override;
  void choose(Game& g, std::size_t index) override;
  void undo(Game& g) override;

  // "Clear history": asks first; an empty History has nothing to ask of.
  void ask_clear(Game& g);
  // Writes now what waits to be written.
  void keep_now(Game& g);

 private:
  void follow(Game& g);
  void write(Game& g);
  void tell_failure(Game& g, ByteStore& store);

  std::uint64_t seen_ = 0;  // the History's version last looked at
  bool dirty_ = false;      // the kept History is not the one shown
  std::int64_t changed_at_ = 0;
  std::int64_t dirty_since_ = 0;
  bool landing_ = false;               // the last write is on its way
  bool told_ = false;                  // a failed write was told; the next one is not
  std::vector<HistoryEntry> cleared_;  // what Undo brings back
};

HistoryKeeper* history_keeper(Game& g);

}  // namespace rollbook
