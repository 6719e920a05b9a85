// The overlay of the last roll, drawn over the die buttons and their press
// flashes but under the flashes of the controls it leaves in sight.
#pragma once

#include "dice/dice_controller.hpp"
#include "shell/component.hpp"

namespace rollbook {

class DiceOverlay : public Component {
 public:
  explicit DiceOverlay(const ObjectDiceController& roller) : roller_(roller) {}
  int draw_layer() const override { return layer_overlay; }
  void draw(Game& g) override;

 private:
  const ObjectDiceController& roller_;
};

}  // namespace rollbook
