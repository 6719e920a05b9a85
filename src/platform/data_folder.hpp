// The user's data folder on Linux and other systems that follow the XDG
// base-directory rules, where the desktop keeps Save.sav.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rollbook {

// XDG_DATA_HOME when it is an absolute path; else HOME/.local/share when
// HOME is one; else the same under the home folder of the user's account
// (an empty or relative value is ignored, as the rules say). nullopt when
// none of them names a folder.
std::optional<std::filesystem::path> xdg_data_home(std::string_view xdg_data_home,
                                                   std::string_view home,
                                                   std::string_view account_home);

struct SavePlace {
  std::filesystem::path file;  // empty: nowhere to save
  std::string note;            // said at the start when the place is not the usual one
};

// Save.sav in this process's data folder: <data home>/Rollbook/Rollbook/,
// where SDL's preference path put it before.
SavePlace xdg_save_place();

}  // namespace rollbook
