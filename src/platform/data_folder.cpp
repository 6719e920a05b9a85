/*
 * Chooses where Save.sav lives through the shared xdg_base lookup, and words the note for a
 * missing or unusual place.
 */
#include "platform/data_folder.hpp"

#include "platform/xdg_base.hpp"

namespace rollbook {

namespace fs = std::filesystem;

std::optional<fs::path> xdg_data_home(std::string_view xdg, std::string_view home,
                                      std::string_view account_home) {
  return xdg_base(xdg, home, account_home, fs::path(".local") / "share");
}

SavePlace xdg_save_place() {
  const HomeValues v = home_values("XDG_DATA_HOME");
  const auto data = xdg_data_home(v.xdg, v.home, v.account);
  if (!data)
    return {{},
            "Rollbook has no folder to keep Save.sav in (neither XDG_DATA_HOME nor HOME names "
            "one), so nothing can be saved."};
  SavePlace place{*data / "Rollbook" / "Rollbook" / "Save.sav", ""};
  // Looks again without the account's home: a different answer means only that home supplied the
  // folder, so the note names the file's place.
  const bool usual = xdg_data_home(v.xdg, v.home, "") == data;
  if (!usual) place.note = "HOME is not set; Save.sav is kept in " + place.file.string() + ".";
  return place;
}

}  // namespace rollbook
