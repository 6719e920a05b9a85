// object_make_roll: one roll preset. A name, a name for its total and eight
// slots, each a kind taken a number of times and counted in the total or not;
// one press rolls them all.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "draw/canvas.hpp"
#include "savefile/save_keys.hpp"
#include "shell/component.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {

// The controls and text anchors of one slot column.
struct SlotControls {
  Box minus, plus;  // the count's stepper
  Box use;          // counts the slot in the total; shows the count
  Box kind;         // the next kind; shows the kind
  int text_x;       // the column's texts are centred here
  int line_y;       // the slot's result line
};

// Column s (from 0) begins at x = 3 + 31 s; neighbours share their border lines.
constexpr SlotControls slot_controls_of(int s) {
  const int x = 3 + 31 * s;
  return {{x, 80, x + 15, 96},  {x + 16, 80, x + 31, 96},
          {x, 96, x + 31, 127}, {x, 127, x + 31, 158},
          19 + 31 * s,          167 + 21 * s};
}

inline constexpr std::array<SlotControls, preset_slots> slot_controls{
    slot_controls_of(0), slot_controls_of(1), slot_controls_of(2), slot_controls_of(3),
    slot_controls_of(4), slot_controls_of(5), slot_controls_of(6), slot_controls_of(7)};

inline constexpr Box preset_name_box{0, 364, 255, 405};
inline constexpr Box preset_total_box{65, 330, 190, 361};
inline constexpr Box preset_roll_box{3, 158, 251, 330};
inline constexpr int preset_totalname_cut = 10;

class ObjectMakeRoll : public Component {
 public:
  ObjectMakeRoll() { set_whole_run(); }
  StepPhase step_phase() const override { return StepPhase::preset_components; }
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;
  // Its controls; the manager asks the one it shows next.
  void report_controls(ControlList& out) const;

  int active = 1;
  int number = 1;  // make<number>, as the manager made it
  // name, totalname, value1-8, value1amount-8, usevalue1-8: what the manager
  // loads and mirrors.
  PresetDefinition def;
  // The last roll, never saved: empty until the first one.
  std::array<std::string, preset_slots> list;
  std::array<std::optional<double>, preset_slots> valuestotal;
  std::optional<double> totalstotals;

  // The texts as drawn from the current definition and the last roll.
  std::string result_line(int s) const;  // "3D6: 6,4,1"; "---" for an empty kind
  std::string sum_text(int s) const;     // " 11"; " " before the first roll
  std::string total_line() const;        // "TOTAL: 28"
  bool used(int s) const { return def.usevalue[static_cast<std::size_t>(s)] == 1; }

 private:
  void roll(Game& g);
  // The one D20 slot when it is taken once and counted, the only D20 of
  // the preset: the slot that takes advantage. -1 for none.
  int single_d20_slot() const;
  // Two d20 for that slot: the kept one, and both said into `said`.
  static double two_d20(Game& g, RollMode mode, std::string& said);
  void draw_name(Game& g);

  // The font the name fits in, worked out again only when the name changes.
  std::string fitted_name_;
  int name_font_ = -1;  // -1: not worked out; 3: fits no font, drawn from the left
};

}  // namespace rollbook
