// Three ways, key by key: this device's profile, the handover's and the base
// both last shared. Nothing is decided silently: a key changed on one side
// only is taken from that side; one changed on both to different values is
// a conflict, shown with both values until the player picks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "savefile/handover.hpp"

namespace rollbook {

// A key's value on one side: nullopt for its default.
using KeyValue = std::optional<std::string>;

struct Conflict {
  std::string key;
  KeyValue here;
  KeyValue there;
};

struct Merge {
  // Every change of one side taken; a conflicting key as it is here.
  ProfileKeys merged;
  // The keys whose value the handover changes here, conflicts left out.
  std::vector<std::string> taken;
  std::vector<Conflict> conflicts;  // in key order
};

// A profile never shared before has no base: it is merged against the
// defaults, so a key both sides set differently is a conflict.
Merge merge_keys(const std::optional<ProfileKeys>& base, const ProfileKeys& here,
                 const ProfileKeys& there);

// The merge with conflict k settled as `pick_there[k]` says (the handover's
// value when true); a pick missing keeps the value here.
ProfileKeys settled(const Merge& m, const std::vector<bool>& pick_there);

KeyValue value_in(const ProfileKeys& keys, const std::string& key);

}  // namespace rollbook
