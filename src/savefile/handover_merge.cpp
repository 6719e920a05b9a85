/*
 * Works out what a handover changes in a profile, key by key, against the base both last shared.
 * merge_keys sorts the differences into those taken at once and those left as conflicts, and
 * settled then lays the player's picks over a copy of the result. Throughout, a key missing from a
 * map counts as a value of its own, the default.
 */
#include "savefile/handover_merge.hpp"

#include <set>

namespace rollbook {

namespace {

void put(ProfileKeys& keys, const std::string& key, const KeyValue& v) {
  // A default is held by absence, so a change back to it erases the key.
  if (v)
    keys[key] = *v;
  else
    keys.erase(key);
}

}  // namespace

KeyValue value_in(const ProfileKeys& keys, const std::string& key) {
  const auto it = keys.find(key);
  return it == keys.end() ? KeyValue{} : KeyValue{it->second};
}

Merge merge_keys(const std::optional<ProfileKeys>& base_keys, const ProfileKeys& here,
                 const ProfileKeys& there) {
  static const ProfileKeys none;
  const ProfileKeys& base = base_keys ? *base_keys : none;
  std::set<std::string> keys;
  for (const ProfileKeys* side : {&base, &here, &there})
    for (const auto& kv : *side) keys.insert(kv.first);
  Merge m{here, {}, {}};
  for (const std::string& key : keys) {
    const KeyValue b = value_in(base, key), h = value_in(here, key), t = value_in(there, key);
    // With base 14, here 14 and there 15 the key is taken; with here 16 it is a conflict; with
    // there 14 the 16 stays.
    if (t == h || t == b) continue;  // the handover brings nothing new here
    if (h == b) {
      put(m.merged, key, t);
      m.taken.push_back(key);
    } else {
      m.conflicts.push_back({key, h, t});
    }
  }
  return m;
}

ProfileKeys settled(const Merge& m, const std::vector<bool>& pick_there) {
  ProfileKeys out = m.merged;
  for (std::size_t k = 0; k < m.conflicts.size() && k < pick_there.size(); ++k)
    if (pick_there[k]) put(out, m.conflicts[k].key, m.conflicts[k].there);
  return out;
}

}  // namespace rollbook
