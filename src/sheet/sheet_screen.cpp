#include "sheet/sheet_screen.hpp"

#include "sheet/check_row.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/proficiency_controller.hpp"
#include "sheet/roll_row.hpp"
#include "sheet/stepper.hpp"
#include "shell/game.hpp"

namespace rollbook {

void add_stats_screen(Game& g) {
  for (const StepperLayout& s : steppers) g.add<ObjectStepper>(s);
}

void add_rolls_screen(Game& g) {
  // The marks step first, so a row's total counts a mark pressed in the
  // same frame, as its bonus column does.
  g.add<ObjectProficiencyController>();
  for (const CheckLayout& c : check_rows) g.add<ObjectCheckRow>(c);
  for (const RollRowLayout& r : roll_rows) g.add<ObjectRollRow>(r);
  g.add<ObjectDeathSaves>();
}

}  // namespace rollbook
