// The base folders of the XDG rules, shared by the data folder (Save.sav)
// and the config folder (this device's settings).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rollbook {

// `xdg` when it is an absolute path; else `under` below HOME when HOME is
// one; else the same below the home folder of the user's account (an empty
// or relative value is ignored, as the rules say). nullopt when none names
// a folder.
std::optional<std::filesystem::path> xdg_base(std::string_view xdg, std::string_view home,
                                              std::string_view account_home,
                                              const std::filesystem::path& under);

// What this process's environment and account say of them.
struct HomeValues {
  std::string xdg;      // the XDG variable asked for
  std::string home;     // HOME
  std::string account;  // the account's home folder, where the system has accounts
};
HomeValues home_values(const char* xdg_variable);

}  // namespace rollbook
