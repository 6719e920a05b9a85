// object_make: the Make tab, which opens the make screen shown last with the
// preset last shown.
#pragma once

#include "draw/canvas.hpp"
#include "shell/component.hpp"

namespace rollbook {

class ObjectMakeMaster;

inline constexpr Box make_tab_box{63, 0, 110, 31};
// Its flash leaves out the leftmost column of the tab.
inline constexpr Box make_tab_flash{64, 0, 110, 31};

class ObjectMake : public Component {
 public:
  // After the manager, so the screen rule of the screen being left cannot
  // undo the tab's choice.
  StepPhase step_phase() const override { return StepPhase::make_tab; }
  void create(Game& g) override;
  void step(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

 private:
  ObjectMakeMaster* master_ = nullptr;
};

// The Make tab of a screen that carries the tab bar.
void add_make_tab(Game& g);

}  // namespace rollbook
