// One press of an attack: the to-hit as a d20 test (the choice, the chips
// of an attack, the critical range), then the damage, its dice doubled on
// a critical and none rolled on a natural 1. One line says both:
// "Longsword: to hit 17 (14; +5), damage 9 (1d8: 6; +3)".
#pragma once

#include <string>

#include "dice/typed_roll.hpp"
#include "shell/attack_values.hpp"

namespace rollbook {

class Game;
struct GlobalState;

// A to-hit or a damage as read at the moment of the roll: the sheet's names
// stand for the profile's numbers; a repeat count or a label is refused, as
// an attack is one roll and its name is its label.
TypedRoll parse_attack_part(std::string_view text, const GlobalState& g);

// Why an attack's texts are no attack ("" when they are one): a to-hit or
// a damage that is no roll, or neither given.
std::string attack_refusal(const Attack& a, const GlobalState& g);

// Rolls it into the History and says the line; a refused attack rolls
// nothing and its refusal is the notice. Returns the line, or the refusal.
std::string roll_attack(Game& g, const Attack& a);

}  // namespace rollbook
