// The attacks' steps: made, edited, renamed, deleted and rolled. The front
// ends call these between frames (then run a frame); each change says its
// line and offers Undo, back to the attacks as they were before it.
#pragma once

#include <string>
#include <string_view>

#include "shell/attack_values.hpp"
#include "shell/component.hpp"
#include "shell/game.hpp"

namespace rollbook {

class AttackBook : public Component, public UndoStep {
 public:
  AttackBook() { set_whole_run(); }
  // After the guard of unsaved changes, which ends an offer on any change.
  StepPhase step_phase() const override { return StepPhase::watch; }
  void step(Game& g) override;

  // Each returns the line it said: the change, or why nothing changed.
  // Attacks are numbered 1 to 10, in the list's order.
  std::string add(Game& g, std::string_view name);
  std::string set_hit(Game& g, int n, std::string_view typed);
  std::string set_damage(Game& g, int n, std::string_view typed);
  std::string rename(Game& g, int n, std::string_view name);
  std::string remove(Game& g, int n);
  std::string roll(Game& g, int n);

  void undo(Game& g) override;

 private:
  Attack* used(Game& g, int n);
  std::string refuse(Game& g, std::string said);
  std::string changed(Game& g, const Attacks& before, std::string said);

  Attacks before_;
  Attacks after_;
  int profile_ = 0;      // whose attacks the offer takes back
  std::string offered_;  // the change's line while its Undo stands
  bool fresh_ = false;   // offered since the last frame
};

// The book of the running game; nullptr in a game built without it.
AttackBook* attack_book(Game& g);

// How many attacks are made: the first that many places are used.
int attacks_made(const Attacks& a);

}  // namespace rollbook
