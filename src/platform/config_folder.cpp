/*
 * Finds the settings file by handing XDG_CONFIG_HOME, HOME and the account's home folder to the
 * shared xdg_base lookup, with .config as the folder below a home.
 */
#include "platform/config_folder.hpp"

#include "platform/xdg_base.hpp"

namespace rollbook {

namespace fs = std::filesystem;

std::optional<fs::path> xdg_config_home(std::string_view xdg, std::string_view home,
                                        std::string_view account_home) {
  return xdg_base(xdg, home, account_home, ".config");
}

fs::path xdg_settings_file() {
  const HomeValues v = home_values("XDG_CONFIG_HOME");
  const auto config = xdg_config_home(v.xdg, v.home, v.account);
  if (!config) return {};
  return *config / "Rollbook" / "settings.ini";
}

}  // namespace rollbook
