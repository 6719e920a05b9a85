// The one-off bonuses that wait beside the roll choice: Bless, Guidance,
// Bane and a flat number. Each waits until a d20 test it applies to takes
// it; the others keep waiting.
#pragma once

#include <cstdint>
#include <string>

namespace rollbook {

struct Random;

// What a d20 test is, for the chips it takes.
enum class D20Test : std::uint8_t { check, save, attack };

inline constexpr int flat_bonus_limit = 10;  // -10 to +10

struct BonusChips {
  bool bless = false;     // +1d4 to an attack or a save
  bool guidance = false;  // +1d4 to a check
  bool bane = false;      // -1d4 to an attack or a save
  int flat = 0;           // to any d20 test
  bool any() const { return bless || guidance || bane || flat != 0; }
  bool operator==(const BonusChips&) const = default;
};

// What the chips a test took added: their sum, and each said by name
// ("Bless 3, Bane -2, bonus +1"); empty when none applied.
struct ChipRoll {
  int total = 0;
  std::string said;
};

// Takes the chips that apply to `test` (their d4s rolled in the order
// Bless, Guidance, Bane), and clears them; the others stay.
ChipRoll take_chips(BonusChips& chips, D20Test test, Random& random);

// "Bless, Bane, +2": what waits, as a line beside the choice; empty for none.
std::string chips_waiting(const BonusChips& chips);

}  // namespace rollbook
