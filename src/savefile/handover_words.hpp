// What a handover would change, said before anything does: a heading
// ("From the laptop, Dec 28 21:05: Kestrel, 6 changes") and one line a key
// ("Strength 14 → 15", "Hit points 22 → 31", "Second Wind used").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "savefile/handover_merge.hpp"

namespace rollbook {

// The key as the player reads it, in profile n whose values are `keys`
// (a counter by its name): "Strength", "Hit points", "Second Wind".
std::string key_label(int n, const std::string& key, const ProfileKeys& keys);
// A value as the line shows it; a key's default when it is missing.
std::string shown_value(int n, const std::string& key, const KeyValue& v);

// "Strength 14 → 15"; a counter spent to nothing, "Second Wind used".
std::string change_line(int n, const std::string& key, const KeyValue& from, const KeyValue& to,
                        const ProfileKeys& keys);

// "Dec 28 21:05", at `minutes_east` of UTC.
std::string handover_when(std::int64_t unix_ms, int minutes_east);

// "From the laptop, Dec 28 21:05: Kestrel, 6 changes"; conflicts, when
// there are, after the changes: "6 changes, 2 to pick".
std::string handover_heading(const Handover& h, const std::string& name, int changes, int conflicts,
                             int minutes_east);

}  // namespace rollbook
