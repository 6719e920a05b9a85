// A handover: one profile as it travels from one device to another, with no
// server between them. Its payload is our INI dialect: a section "Handover"
// (the format, the slot, the profile's revision, the device's name and the
// time it was made), then the profile's section holding only the keys whose
// values differ from the defaults, and last a line "check=" with a hash of
// all before it, so an edited payload is told from a good one. Compression
// and the text around it are the platform's (handover_text.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "savefile/recovery_copy.hpp"

namespace rollbook {

inline constexpr int handover_format = 1;
// The most bytes a payload may hold: every key of a profile at its bound
// with names of a few hundred characters fits many times over; a profile
// larger than this is not handed over, and a larger payload is not read.
inline constexpr std::size_t max_handover_payload = std::size_t{64} << 10;  // 64 KiB

// A profile's values as its keys, in Save.sav's own form, with only the keys
// whose values differ from the defaults: a key missing holds its default.
using ProfileKeys = std::map<std::string, std::string>;

ProfileKeys profile_keys(int n, const ProfileValues& v);
// The values the keys read back as, through the clamps a load of Save.sav
// applies, over the defaults.
ProfileValues values_of_keys(int n, const ProfileKeys& keys);

struct Handover {
  int slot = 1;
  std::int64_t revision = 0;
  std::string device;
  std::int64_t time_ms = 0;
  ProfileKeys keys;
};

std::string make_payload(const Handover& h);

// A payload read back, or why it cannot be, in words for the player.
struct PayloadRead {
  std::optional<Handover> handover;
  std::string error;
};
PayloadRead read_payload(std::string_view payload);

}  // namespace rollbook
