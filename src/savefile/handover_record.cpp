/*
 * Keeps the memory that lets later handovers be merged and stale ones recognised, and turns it
 * into INI bytes and back. hand_over and taken_in both reset a profile's base to the keys just
 * shared, which is what the next three-way merge compares against. is_stale has to be asked before
 * taken_in, which updates the revisions it looks at. These calls change the record in memory only;
 * encode_handover_record gives the bytes to keep.
 */
#include "savefile/handover_record.hpp"

#include <algorithm>
#include <cmath>

#include "savefile/ini_file.hpp"

namespace rollbook {

namespace {

constexpr const char* record_section = "Handover";

std::string slot_section(int n) { return "Slot" + std::to_string(n); }
std::string base_section(int n) { return "Base" + std::to_string(n); }

// Numbers pass through the file as doubles. Up to 9.0e15, just under 2^53, each whole number is
// exact; a missing, negative, larger or non-finite one reads as 0.
std::int64_t count(std::optional<double> v) {
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 9.0e15) return 0;
  return static_cast<std::int64_t>(*v);
}

void encode_slot(IniFile& f, int n, const HandoverSlot& s) {
  const std::string section = slot_section(n);
  f.set_number(section, "revision", static_cast<double>(s.revision));
  for (std::size_t k = 0; k < s.taken.size(); ++k) {
    const std::string i = std::to_string(k + 1);
    f.set_text(section, "from" + i, s.taken[k].device);
    f.set_number(section, "taken" + i, static_cast<double>(s.taken[k].revision));
  }
  if (!s.base) return;
  // A base equal to the defaults has no keys to write, so this flag tells it from no base at all.
  f.set_number(section, "based", 1);
  for (const auto& [key, value] : *s.base) f.set_text(base_section(n), key, value);
}

HandoverSlot decode_slot(const IniFile& f, int n) {
  const std::string section = slot_section(n);
  HandoverSlot s;
  s.revision = count(f.number(section, "revision"));
  for (std::size_t k = 1; k <= taken_devices_most; ++k) {
    const std::string i = std::to_string(k);
    const auto device = f.text(section, "from" + i);
    // The entries are numbered without gaps, so the first missing name ends the list.
    if (!device) break;
    s.taken.push_back({*device, count(f.number(section, "taken" + i))});
  }
  if (f.number(section, "based").value_or(0) != 1) return s;
  ProfileKeys base;
  for (const std::string& key : f.key_names(base_section(n)))
    if (is_profile_key(n, key)) base[key] = f.text(base_section(n), key).value_or("");
  // Through the clamps, as any profile's values.
  s.base = profile_keys(n, values_of_keys(n, base));
  return s;
}

}  // namespace

std::string encode_handover_record(const HandoverRecord& r) {
  IniFile f;
  f.set_text(record_section, "device", r.device);
  for (int n = 1; n <= profile_count; ++n) encode_slot(f, n, r.of(n));
  return f.serialise();
}

HandoverRecord decode_handover_record(std::string_view bytes) {
  const IniFile f = IniFile::parse(bytes);
  HandoverRecord r;
  if (!f.has_section(record_section)) return r;
  r.device = f.text(record_section, "device").value_or("");
  for (int n = 1; n <= profile_count; ++n) r.of(n) = decode_slot(f, n);
  return r;
}

std::int64_t taken_revision(const HandoverRecord& r, int n, std::string_view device) {
  for (const TakenFrom& t : r.of(n).taken)
    if (t.device == device) return t.revision;
  return -1;
}

bool is_stale(const HandoverRecord& r, const Handover& h) {
  // After revision 5 from a device, its 4 is stale and a second 5 is not. An unknown device gives
  // -1, so no revision from 0 up is stale.
  return h.revision < taken_revision(r, h.slot, h.device);
}

Handover hand_over(HandoverRecord& r, int n, const ProfileKeys& keys, std::int64_t now_ms) {
  HandoverSlot& s = r.of(n);
  // Counted up before use, so a fresh profile's first handover is revision 1. n must lie in 1 to
  // profile_count, as of() does not check it.
  ++s.revision;
  s.base = keys;
  return {n, s.revision, r.device, now_ms, keys};
}

void taken_in(HandoverRecord& r, const Handover& h, const ProfileKeys& keys) {
  HandoverSlot& s = r.of(h.slot);
  s.base = keys;
  // With 3 here and 7 taken in, the counter becomes 7 and the next handover from here is 8, above
  // both.
  s.revision = std::max(s.revision, h.revision);
  // What was seen is looked up before the device's old entry is erased below; afterwards it would
  // be lost. Erasing and adding again also moves the device to the end, so the front is the one
  // heard from least recently.
  auto& taken = s.taken;
  // A stale one taken on the player's word does not lower what was seen.
  const std::int64_t seen = std::max(h.revision, taken_revision(r, h.slot, h.device));
  taken.erase(std::remove_if(taken.begin(), taken.end(),
                             [&](const TakenFrom& t) { return t.device == h.device; }),
              taken.end());
  taken.push_back({h.device, seen});
  if (taken.size() > taken_devices_most) taken.erase(taken.begin());
}

// Nothing is drawn here: the caller brings the number.
std::string random_device_name(int number) { return "Device " + std::to_string(number); }

}  // namespace rollbook
