// The user's config folder by the XDG base-directory rules, where the
// desktop keeps this device's settings (never in Save.sav, which may be
// shared between devices).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rollbook {

// XDG_CONFIG_HOME when it is an absolute path; else HOME/.config when HOME
// is one; else the same under the home folder of the user's account (an
// empty or relative value is ignored, as the rules say). nullopt when none
// names a folder.
std::optional<std::filesystem::path> xdg_config_home(std::string_view xdg_config_home,
                                                     std::string_view home,
                                                     std::string_view account_home);

// <config home>/Rollbook/settings.ini for this process; empty when there is
// no config home.
std::filesystem::path xdg_settings_file();

}  // namespace rollbook
