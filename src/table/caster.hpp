// The caster's rules at the table: spell slots a level, the pact pool kept
// apart from them, the spellcasting numbers and concentration. Each step
// says what it did, or why nothing changed, as the table's steps do; the
// d20 rolls come from the room that rolls the sheet's (CasterRolls).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/caster_values.hpp"
#include "shell/game.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

// "Slots 4 3 2": what is left at each level with a maximum, then the pool
// (", pact 1"); empty with neither.
std::string slots_line(const CasterValues& c);
// "Concentrating: Bless", "Concentrating", or empty.
std::string concentration_line(const CasterValues& c);
// The save's DC after damage: the larger of 10 and half of it, rounded down.
int concentration_dc(int damage);
// "Spell save DC 13, spell attack +5", or "Set a spellcasting ability".
std::string spell_numbers_line(const GlobalState& g);
// "Wisdom", or "None" for 0.
std::string spell_ability_title(int k);
// What a rest gives back: all slots and the pool on a long rest, the pool
// alone on a short one; each part said ("spell slots restored").
void caster_rest(CasterValues& c, bool long_rest, std::vector<std::string>& said);

class CasterSteps : public ChoiceStep {
 public:
  void use_rolls(std::unique_ptr<CasterRolls> rolls) { rolls_ = std::move(rolls); }

  // Each returns the line it said.
  std::string spend_slot(Game& g, int level);
  std::string restore_slot(Game& g, int level);
  std::string set_slot_max(Game& g, int level, std::string_view typed);
  // Every level's maximum from level 1 up ("4 3 2"), the rest 0.
  std::string set_slot_maxes(Game& g, std::string_view typed);
  std::string spend_pact(Game& g);
  std::string restore_pact(Game& g);
  std::string set_pact_max(Game& g, std::string_view typed);
  std::string set_pact_level(Game& g, int level);
  std::string set_ability(Game& g, int k);
  std::string spell_attack(Game& g);
  std::string concentrate(Game& g, std::string_view spell);
  std::string end_concentration(Game& g);

  // After damage: at 0 hit points concentration ends, the part returned to
  // say with the damage ("concentration on Bless ends").
  std::string damaged(Game& g);
  // Once the damage of `amount` is said: while concentrating, the save is
  // offered as the notice's question.
  void offer_save(Game& g, int amount);

  void choose(Game& g, std::size_t index) override;

 private:
  enum class Asked : std::uint8_t { none, save, end };
  std::unique_ptr<CasterRolls> rolls_;
  Asked asked_ = Asked::none;
  int dc_ = 10;
};

}  // namespace rollbook
