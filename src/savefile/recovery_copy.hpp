// Unsaved.sav, the recovery copy: every profile's values that differ from
// their saved form, kept beside Save.sav so a crash, a kill or a switch
// loses none of them. Our INI dialect: a section "Unsaved" saying when it
// was written and which Save.sav it was made against (its size and a hash
// of its bytes, so a later start can tell that Save.sav changed since),
// then a "SaveN" section, as Save.sav writes it, for each profile kept.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/save_keys.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

inline constexpr const char* recovery_section = "Unsaved";

// One profile's unsaved values.
struct KeptProfile {
  std::int64_t since_ms = 0;  // the clock's time of the last change it holds
  GlobalState character;      // profile n's character keys (its name among them)
  PresetRecord presets;
};

struct RecoveryCopy {
  std::int64_t written_ms = 0;
  bool based_on_file = false;  // Save.sav existed when it was written
  std::uint64_t base_size = 0;
  std::string base_hash;
  std::array<std::optional<KeptProfile>, profile_count> kept;  // kept[n - 1]: profile n

  bool empty() const;
  // Profiles n whose kept values are held, in order.
  std::optional<KeptProfile>& of(int n) { return kept[static_cast<std::size_t>(n - 1)]; }
  const std::optional<KeptProfile>& of(int n) const {
    return kept[static_cast<std::size_t>(n - 1)];
  }
  // Records the Save.sav these values were made against.
  void base_on(const std::optional<std::string>& save_bytes);
  // The Save.sav given is the one it was made against.
  bool based_on(const std::optional<std::string>& save_bytes) const;
};

// A hash of Save.sav's bytes (64-bit FNV-1a, in hex): enough to tell a
// changed file, not a guard against anyone.
std::string save_hash(std::string_view bytes);

std::string encode_recovery(const RecoveryCopy& copy);
// nullopt for bytes that hold no "Unsaved" section (not a copy of ours).
// A kept profile's keys the bytes do not hold read as the defaults.
std::optional<RecoveryCopy> decode_recovery(std::string_view bytes);

}  // namespace rollbook
