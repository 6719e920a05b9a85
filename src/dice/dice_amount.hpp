// object_dice_amount: how many dice a roll uses.
#pragma once

#include "draw/art.hpp"
#include "shell/component.hpp"

namespace rollbook {

inline constexpr Box amount_fewer{160, 384, 199, 415};
inline constexpr Box amount_more{200, 384, 239, 415};

class ObjectDiceAmount : public Component {
 public:
  void step(Game& g) override;
  void draw(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;
};

}  // namespace rollbook
