/*
 * Tells from a file's name alone whether it is a sync tool's copy or a numbered backup of
 * Save.sav. Each pattern is a fixed start and end with a check on what lies between; case counts.
 */
#include "platform/conflict_copies.hpp"

namespace rollbook {

namespace {

bool digits(std::string_view s, std::size_t least) {
  if (s.size() < least) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool starts(std::string_view s, std::string_view with) { return s.substr(0, with.size()) == with; }
bool ends(std::string_view s, std::string_view with) {
  return s.size() >= with.size() && s.substr(s.size() - with.size()) == with;
}

// "20241228-210500-ABC1234": a date, a time, an id of letters and digits.
bool sync_conflict(std::string_view rest) {
  // The least is 8 + 1 + 6 + 1 + 1 = 17 characters, so the id has at least one. Only digits are
  // checked, not whether the date exists.
  if (rest.size() < 17 || !digits(rest.substr(0, 8), 8) || rest[8] != '-' ||
      !digits(rest.substr(9, 6), 6) || rest[15] != '-')
    return false;
  for (char c : rest.substr(16))
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace

bool is_conflict_copy(std::string_view name) {
  if (starts(name, "Save.sync-conflict-") && ends(name, ".sav"))
    return sync_conflict(name.substr(19, name.size() - 19 - 4));
  if (starts(name, "Save (") && ends(name, ").sav"))
    return name.find("conflicted copy") != std::string_view::npos;
  // The start is 9 characters and the "~" one more; "Save.sav.~" leaves no digits and is refused.
  if (starts(name, "Save.sav.") && ends(name, "~"))
    return digits(name.substr(9, name.size() - 10), 1);
  return false;
}

}  // namespace rollbook
