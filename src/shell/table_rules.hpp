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

 private:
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

}  // namespace rollbook
