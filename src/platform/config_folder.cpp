#include "platform/config_folder.hpp"

#include <cstdlib>
#include <string>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#define ROLLBOOK_ACCOUNTS 1
#endif

namespace rollbook {

namespace fs = std::filesystem;

std::optional<fs::path> xdg_config_home(std::string_view xdg, std::string_view home,
                                        std::string_view account_home) {
  const auto absolute = [](std::string_view s) { return !s.empty() && fs::path(s).is_absolute(); };
  if (absolute(xdg)) return fs::path(xdg);
  if (absolute(home)) return fs::path(home) / ".config";
  if (absolute(account_home)) return fs::path(account_home) / ".config";
  return std::nullopt;
}

fs::path xdg_settings_file() {
  const auto env = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string account;
#ifdef ROLLBOOK_ACCOUNTS
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) account = pw->pw_dir;
#endif
  const auto config = xdg_config_home(env("XDG_CONFIG_HOME"), env("HOME"), account);
  if (!config) return {};
  return *config / "Rollbook" / "settings.ini";
}

}  // namespace rollbook
