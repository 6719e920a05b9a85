#include "savefile/save_import.hpp"

#include "savefile/ini_file.hpp"
#include "savefile/save_keys.hpp"

namespace rollbook {

bool readable_save(std::string_view bytes) {
  const IniFile file = IniFile::parse(bytes);
  if (file.has_section(save_section)) return true;
  for (int n = 1; n <= profile_count; ++n)
    if (file.has_section(profile_section(n))) return true;
  return false;
}

}  // namespace rollbook
