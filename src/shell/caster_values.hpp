// What a caster keeps beside the sheet: spell slots for levels 1 to 9, a pact
// pool kept apart from them, the spellcasting ability and concentration. One
// record in global_state, like the table's values, so it is saved, switched,
// reset and undone with the character; the rules that change it live in
// src/table (caster.hpp).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rollbook {

class Game;
struct GlobalState;

inline constexpr int slot_levels = 9;
inline constexpr double slot_limit = 20;             // a level's maximum
inline constexpr double pact_limit = 9;              // the pool's count
inline constexpr std::size_t spell_name_limit = 64;  // code points kept of a spell's name

// The abilities a caster may cast with, in the sheet's order; 0 is none,
// k the (k - 1)th name.
inline constexpr std::array<const char*, 6> spell_ability_names = {
    "strength", "dexterity", "constitution", "intelligence", "wisdom", "charisma"};
inline constexpr int spell_ability_count = static_cast<int>(spell_ability_names.size());

// A typed ability: its name or first three letters, any case ("wis"), 0 for
// "none" or nothing; nullopt for anything else.
std::optional<int> spell_ability_named(std::string_view typed);

struct CasterValues {
  std::array<double, slot_levels> slotmax{};   // 0 to 20; 0: the level is not shown
  std::array<double, slot_levels> slotused{};  // 0 to its maximum
  double pactmax = 0;                          // 0 to 9
  double pactlevel = 1;                        // 1 to 9
  double pactused = 0;                         // 0 to pactmax
  double spellability = 0;                     // 0 none, 1-6 spell_ability_names
  double concentration = 0;                    // 1 while concentrating
  std::string concentrationspell;              // may be empty while concentrating
  bool operator==(const CasterValues&) const = default;
};

// Brings every value into its range, whole, NaN to its start value; the
// spell's name cut to its first spell_name_limit code points.
void clamp(CasterValues& c);

// The spell save DC (8 + proficiency + the spellcasting ability's
// modifier) and the spell attack bonus (proficiency + the modifier) of the
// profile on screen; nullopt with no spellcasting ability. Here, below every
// room, so a typed roll's @spell reads the same number.
std::optional<double> caster_save_dc(const GlobalState& g);
std::optional<double> caster_attack_bonus(const GlobalState& g);

// The caster's two d20 rolls, made by the room that rolls the sheet's d20s
// and reached by the table through this, which the app puts in place.
struct CasterRolls {
  struct Save {
    std::string said;
    bool held = false;
  };
  virtual ~CasterRolls() = default;
  // A d20 and the spell attack bonus, said and kept in the History.
  virtual std::string spell_attack(Game& g, double bonus) = 0;
  // The sheet's Constitution save against `dc`, said and kept.
  virtual Save concentration_save(Game& g, int dc) = 0;
};

}  // namespace rollbook
