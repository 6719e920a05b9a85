/*
 * Decides whether bytes are worth importing: they are parsed once, each profile's section is
 * searched until a recognised key turns up, and one such profile is enough.
 */
#include "savefile/save_import.hpp"

#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"

namespace rollbook {

std::array<bool, profile_count> profiles_in(std::string_view bytes) {
  const IniFile file = IniFile::parse(bytes);
  std::array<bool, profile_count> found{};
  for (int n = 1; n <= profile_count; ++n)
    for (const std::string& key : file.key_names(profile_section(n)))
      if (is_profile_key(n, key)) {
        // A [Save2] section holding only strength sets found[1].
        found[static_cast<std::size_t>(n - 1)] = true;
        break;
      }
  return found;
}

bool readable_save(std::string_view bytes) {
  for (bool b : profiles_in(bytes))
    if (b) return true;
  return false;
}

}  // namespace rollbook
