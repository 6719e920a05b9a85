/*
 * Spends and lists the waiting one-off bonuses. take_chips clears only what the test uses, so
 * chips_waiting, which reads the same struct without changing it, then shows what is left for a
 * later test.
 */
#include "shell/bonus_chips.hpp"

#include "platform/services.hpp"

namespace rollbook {

namespace {

std::string signed_number(int v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

void add_said(ChipRoll& out, const std::string& part) {
  if (!out.said.empty()) out.said += ", ";
  out.said += part;
}

}  // namespace

ChipRoll take_chips(BonusChips& chips, D20Test test, Random& random) {
  ChipRoll out;
  const bool attack_or_save = test != D20Test::check;
  const auto d4 = [&](bool& chip, bool applies, const char* name, int sign) {
    // A chip that does not apply returns before the die is rolled, so it stays set and uses up no
    // random number.
    if (!chip || !applies) return;
    chip = false;
    // The sign goes in before both uses: a Bane roll of 2 lowers the total by 2 and reads "Bane
    // -2".
    const int v = sign * random.range(1, 4);
    out.total += v;
    add_said(out, std::string(name) + " " + std::to_string(v));
  };
  d4(chips.bless, attack_or_save, "Bless", 1);
  d4(chips.guidance, test == D20Test::check, "Guidance", 1);
  d4(chips.bane, attack_or_save, "Bane", -1);
  if (chips.flat != 0) {
    out.total += chips.flat;
    add_said(out, "bonus " + signed_number(chips.flat));
    chips.flat = 0;
  }
  return out;
}

std::string chips_waiting(const BonusChips& chips) {
  std::string out;
  const auto put = [&out](const std::string& s) { out += (out.empty() ? "" : ", ") + s; };
  if (chips.bless) put("Bless");
  if (chips.guidance) put("Guidance");
  if (chips.bane) put("Bane");
  if (chips.flat != 0) put(signed_number(chips.flat));
  return out;
}

}  // namespace rollbook
