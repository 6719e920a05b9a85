// object_resources: ten named counters, each a current value and a maximum.
#pragma once

#include <array>

#include "draw/canvas.hpp"
#include "savefile/save_keys.hpp"
#include "shell/component.hpp"

namespace rollbook {

inline constexpr double resource_max_limit = 9999;

// The controls and text line of one row.
struct ResourceRowControls {
  Box name;
  Box current_minus, current_plus;  // share the column x = 150
  Box max_minus, max_plus;          // share the column x = 219
  int line_y;                       // all texts of the row are centred on it
  int name_cut;                     // code points an entered name keeps
};

// Row r (from 0) lies 39 r below the first.
constexpr ResourceRowControls resource_row_of(int r) {
  const int d = 39 * r;
  return {{1, 54 + d, 116, 71 + d},
          {116, 37 + d, 150, 54 + d},
          {150, 37 + d, 184, 54 + d},
          {185, 37 + d, 219, 54 + d},
          {219, 37 + d, 253, 54 + d},
          64 + d,
          r == 0 ? 13 : 12};
}

inline constexpr std::array<ResourceRowControls, resource_rows> resource_row_controls{
    resource_row_of(0), resource_row_of(1), resource_row_of(2), resource_row_of(3),
    resource_row_of(4), resource_row_of(5), resource_row_of(6), resource_row_of(7),
    resource_row_of(8), resource_row_of(9)};

inline constexpr int resource_current_x = 150;
inline constexpr int resource_max_x = 219;

class ObjectResources : public Component {
 public:
  ObjectResources() { set_whole_run(); }
  StepPhase step_phase() const override { return StepPhase::preset_components; }
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;

  int active = 0;
  // rows[r - 1] holds rq<r>, rqm<r> and rn<r>.
  std::array<ResourceRow, resource_rows> rows;
};

}  // namespace rollbook
