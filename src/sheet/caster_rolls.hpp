// The caster's d20 rolls as the sheet rolls its own: the spell attack, with
// the critical range of an attack, and the Constitution save of the rolls
// screen, worked out off the canvas for concentration.
#pragma once

#include "shell/caster_values.hpp"

namespace rollbook {

class SheetCasterRolls : public CasterRolls {
 public:
  // "Spell attack: 17 (12 +5)", with advantage "Spell attack: 17 (adv 12 / 4, +5)".
  std::string spell_attack(Game& g, double bonus) override;
  // "Constitution save: 14 (12 +0 +2), DC 11, held" or "..., failed".
  Save concentration_save(Game& g, int dc) override;
};

}  // namespace rollbook
