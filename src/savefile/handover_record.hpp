// Handover.sav, beside Save.sav and never inside it: this device's name,
// and for each profile its revision counter, the base (the profile as it
// was last handed over or taken in) and the newest revision taken from each
// other device. Our INI dialect: "Handover" with the name, then per profile
// n a section "SlotN" (revision, and from1/taken1, from2/taken2, ...: a
// device's name and its revision) and "BaseN" holding the base's keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/handover.hpp"

namespace rollbook {

// The most other devices a profile remembers; past it the one heard from
// least recently goes.
inline constexpr std::size_t taken_devices_most = 16;

struct TakenFrom {
  std::string device;
  std::int64_t revision = 0;
};

struct HandoverSlot {
  std::int64_t revision = 0;
  std::optional<ProfileKeys> base;
  std::vector<TakenFrom> taken;  // the most recent last
};

struct HandoverRecord {
  std::string device;
  std::array<HandoverSlot, profile_count> slots;

  HandoverSlot& of(int n) { return slots[static_cast<std::size_t>(n - 1)]; }
  const HandoverSlot& of(int n) const { return slots[static_cast<std::size_t>(n - 1)]; }
};

std::string encode_handover_record(const HandoverRecord& r);
// Bytes that are no record of ours read as an empty one.
HandoverRecord decode_handover_record(std::string_view bytes);

// The newest revision of profile n taken from `device`, or -1 for none.
std::int64_t taken_revision(const HandoverRecord& r, int n, std::string_view device);
// A handover older than one already taken from its device.
bool is_stale(const HandoverRecord& r, const Handover& h);

// Handing profile n over: its next revision, with `keys` as the base.
Handover hand_over(HandoverRecord& r, int n, const ProfileKeys& keys, std::int64_t now_ms);
// Taking h in as `keys`: the base, the revision seen, the device heard from.
void taken_in(HandoverRecord& r, const Handover& h, const ProfileKeys& keys);

// "Device 4821": a device's first name, until the player gives it another.
std::string random_device_name(int number);

}  // namespace rollbook
