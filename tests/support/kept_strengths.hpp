// What a recovery copy keeps, as a test reads it at a glance.
#pragma once

#include <optional>
#include <string>

#include "savefile/recovery_copy.hpp"

namespace rollbook {

// "1:15 2:19": each kept profile and its strength; "" for no copy at all,
// "empty" for a copy that keeps none.
inline std::string kept_strengths(const std::optional<std::string>& bytes) {
  if (!bytes) return "";
  const auto copy = decode_recovery(*bytes);
  if (!copy) return "unreadable";
  std::string out;
  for (int n = 1; n <= profile_count; ++n)
    if (const auto& k = copy->of(n))
      out += (out.empty() ? "" : " ") + std::to_string(n) + ":" +
             std::to_string(static_cast<int>(k->character.strength));
  return out.empty() ? "empty" : out;
}

}  // namespace rollbook
