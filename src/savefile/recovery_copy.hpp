// Unsaved.sav, the recovery copy: every profile's values that differ from
// their saved form, kept beside Save.sav so a crash, a kill or a switch
// loses none of them. Our INI dialect: a section "Unsaved" saying when it
// was written and which Save.sav it was made against (its size and a hash
// of its bytes, so a later start can tell that Save.sav changed since),
// then for each profile n kept its newest values in a section "SaveN", as
// Save.sav writes it, and older values nobody has answered yet beside them
// in "SaveN.1" (the newest of those), "SaveN.2", ... Each comes with the
// profile as Save.sav held it when the values were made, in "BaseN" or
// "BaseN.K": what they are unsaved against. "Unsaved" gives each one's
// time, keptN and keptN.K, and savingN the section a save on its way
// writes. A copy written before the bases were kept has "SaveN" alone and
// no base; it reads as it always did.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/save_keys.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

inline constexpr const char* recovery_section = "Unsaved";
// The older values kept beside a profile's newest: more than this many
// unanswered, the oldest goes.
inline constexpr std::size_t kept_older_most = 7;

// The character values (the fields of the 37 character keys of `profile`,
// its name among them) and the presets and counters of one profile.
struct ProfileValues {
  GlobalState character;
  PresetRecord presets;
};

// One profile's unsaved values.
struct KeptProfile {
  std::int64_t since_ms = 0;  // the clock's time of the last change it holds
  GlobalState character;      // profile n's character keys (its name among them)
  PresetRecord presets;
  // The profile as Save.sav held it when these values were made; none in a
  // copy of the older form, which did not say.
  std::optional<ProfileValues> base = std::nullopt;

  ProfileValues values() const { return {character, presets}; }
};

struct RecoveryCopy {
  std::int64_t written_ms = 0;
  bool based_on_file = false;  // Save.sav existed when it was written
  std::uint64_t base_size = 0;
  std::string base_hash;
  std::array<std::optional<KeptProfile>, profile_count> kept;  // kept[n - 1]: profile n's newest
  // older[n - 1]: profile n's older unanswered values, the newest first.
  std::array<std::vector<KeptProfile>, profile_count> older;
  // saving[n - 1]: the hash (save_hash) of the section a save of profile n
  // on its way writes, "" for none. Written just before that save: killed
  // between the two writes, the next start finds Save.sav holding that
  // section and knows everything kept of the profile is in it.
  std::array<std::string, profile_count> saving;

  bool empty() const;
  std::optional<KeptProfile>& of(int n) { return kept[static_cast<std::size_t>(n - 1)]; }
  const std::optional<KeptProfile>& of(int n) const {
    return kept[static_cast<std::size_t>(n - 1)];
  }
  std::vector<KeptProfile>& older_of(int n) { return older[static_cast<std::size_t>(n - 1)]; }
  const std::vector<KeptProfile>& older_of(int n) const {
    return older[static_cast<std::size_t>(n - 1)];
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

// Profile n as a load reads it from Save.sav: the start values and default
// presets wherever the file holds nothing, then clamped.
ProfileValues saved_profile(const SaveStore& s, int n);

// What kept values bring back over profile n as Save.sav holds it now:
// every value they changed from their base that Save.sav has not changed
// since; every other value as Save.sav has it. So nothing saved after the
// values were made is ever turned back. Without a base, the values as kept.
ProfileValues brought_over(int n, const KeptProfile& kept, const ProfileValues& now);

}  // namespace rollbook
