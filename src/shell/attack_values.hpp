// A profile's attacks: up to ten, each a name with a to-hit and a damage in
// the typed notation. Kept in global_state beside the table's values, so
// they go where the character goes (saved, switched, reset, undone); the
// rolls and the steps that change them live in src/dice.
#pragma once

#include <array>
#include <string>

namespace rollbook {

inline constexpr int attack_count = 10;  // attack1..attack10
inline constexpr int attack_name_cut = 40;

struct Attack {
  std::string name;  // empty: the place is free
  std::string hit;   // the to-hit as typed; empty for an attack that always hits
  std::string damage;
  bool used() const { return !name.empty() || !hit.empty() || !damage.empty(); }
  bool operator==(const Attack&) const = default;
};

using Attacks = std::array<Attack, attack_count>;

}  // namespace rollbook
