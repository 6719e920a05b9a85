// The table's own rules beside the screens: how the next d20 of a check, a
// save or initiative is rolled (normal, with advantage or disadvantage), the
// call-out of a natural 20 or 1, and the typed rolls to offer again. The
// front ends set the choice and show it; the rolls read and spend it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bonus_chips.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

enum class RollMode : std::uint8_t { normal, advantage, disadvantage };

class TableRules {
 public:
  static constexpr std::size_t typed_kept = 10;

  RollMode mode() const { return mode_; }
  void set_mode(RollMode m) {
    if (m == mode_) return;
    mode_ = m;
    ++version_;
  }
  // The choice as a roll uses it: given once, then back to normal.
  RollMode take_mode() {
    const RollMode m = mode_;
    set_mode(RollMode::normal);
    return m;
  }

  // The last typed rolls, newest first, each once.
  const std::vector<std::string>& typed() const { return typed_; }
  void remember_typed(std::string_view text) {
    std::size_t at = 0;
    while (at < typed_.size() && typed_[at] != text) ++at;
    if (at == typed_.size()) typed_.emplace_back();
    if (at == typed_kept) at = typed_kept - 1;  // the oldest makes room
    // Down one place each, from the one it replaces to the front.
    for (; at > 0; --at) typed_[at].swap(typed_[at - 1]);
    typed_[0] = text;
    if (typed_.size() > typed_kept) typed_.pop_back();
    ++version_;
  }

  // Moves with every change of the choice or the typed list.
  std::uint64_t version() const { return version_; }

  // The one-off bonuses that wait beside the choice (bonus_chips.hpp).
  BonusChips& chips() { return chips_; }
  const BonusChips& chips() const { return chips_; }

 private:
  BonusChips chips_;
  RollMode mode_ = RollMode::normal;
  std::vector<std::string> typed_;
  std::uint64_t version_ = 0;
};

// The call-out of the naturals among kept 20-faced dice: "natural 20",
// "natural 20, natural 1", "2 natural 20s"; empty when there is none.
inline std::string natural_call(int twenties, int ones) {
  std::string out;
  const auto one = [&out](int count, const char* face) {
    if (count <= 0) return;
    if (!out.empty()) out += ", ";
    if (count > 1) out += std::to_string(count) + " ";
    out += "natural ";
    out += face;
    if (count > 1) out += 's';
  };
  one(twenties, "20");
  one(ones, "1");
  return out;
}

// The critical range of the profile on screen: 20, 19 or 18, whatever the
// field holds before the frame's clamp.
inline int critical_range(const GlobalState& g) { return whole_in(g.critrange, 18, 20); }
// The cycle the desktop's key and the page's control step through: 20, 19, 18, 20.
inline int next_critical_range(int range) { return range <= 18 ? 20 : range - 1; }

// The call-out of an attack's kept d20s with a critical range from `range`
// (20, 19 or 18) up: "natural 20", then "critical 19" and "critical 18" for
// the faces below 20 in the range; a natural 1 stays a 1.
inline std::string attack_call(int twenties, int nineteens, int eighteens, int ones, int range) {
  std::string out = natural_call(twenties, 0);
  const auto one = [&out](int count, const char* face) {
    if (count <= 0) return;
    if (!out.empty()) out += ", ";
    if (count > 1) out += std::to_string(count) + " ";
    out += "critical ";
    out += face;
    if (count > 1) out += 's';
  };
  if (range <= 19) one(nineteens, "19");
  if (range <= 18) one(eighteens, "18");
  const std::string low = natural_call(0, ones);
  if (!low.empty()) out += (out.empty() ? "" : ", ") + low;
  return out;
}

}  // namespace rollbook
