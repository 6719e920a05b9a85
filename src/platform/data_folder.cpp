#include "platform/data_folder.hpp"

#include <cstdlib>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#define ROLLBOOK_ACCOUNTS 1
#endif

namespace rollbook {

namespace fs = std::filesystem;

std::optional<fs::path> xdg_data_home(std::string_view xdg, std::string_view home,
                                      std::string_view account_home) {
  const auto absolute = [](std::string_view s) { return !s.empty() && fs::path(s).is_absolute(); };
  if (absolute(xdg)) return fs::path(xdg);
  if (absolute(home)) return fs::path(home) / ".local" / "share";
  if (absolute(account_home)) return fs::path(account_home) / ".local" / "share";
  return std::nullopt;
}

SavePlace xdg_save_place() {
  const auto env = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string account;
#ifdef ROLLBOOK_ACCOUNTS
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) account = pw->pw_dir;
#endif
  const std::string_view xdg = env("XDG_DATA_HOME"), home = env("HOME");
  const auto data = xdg_data_home(xdg, home, account);
  if (!data)
    return {{},
            "Rollbook has no folder to keep Save.sav in (neither XDG_DATA_HOME nor HOME names "
            "one), so nothing can be saved."};
  SavePlace place{*data / "Rollbook" / "Rollbook" / "Save.sav", ""};
  const bool usual = xdg_data_home(xdg, home, "") == data;
  if (!usual) place.note = "HOME is not set; Save.sav is kept in " + place.file.string() + ".";
  return place;
}

}  // namespace rollbook
