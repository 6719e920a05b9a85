/*
 * Picks a base folder from up to three candidates, the first absolute path winning, and gathers
 * those candidates from the environment and the Unix account entry. The choice works only on its
 * arguments, while the gathering filters nothing.
 */
#include "platform/xdg_base.hpp"

#include <cstdlib>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <pwd.h>
#include <unistd.h>
#define ROLLBOOK_ACCOUNTS 1
#endif

namespace rollbook {

namespace fs = std::filesystem;

std::optional<fs::path> xdg_base(std::string_view xdg, std::string_view home,
                                 std::string_view account_home, const fs::path& under) {
  const auto absolute = [](std::string_view s) { return !s.empty() && fs::path(s).is_absolute(); };
  if (absolute(xdg)) return fs::path(xdg);
  if (absolute(home)) return fs::path(home) / under;
  if (absolute(account_home)) return fs::path(account_home) / under;
  return std::nullopt;
}

HomeValues home_values(const char* xdg_variable) {
  const auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    // An unset variable comes back null, which std::string cannot be built from; as "" it is
    // skipped like an empty one.
    return v ? v : "";
  };
  HomeValues v{env(xdg_variable), env("HOME"), ""};
#ifdef ROLLBOOK_ACCOUNTS
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) v.account = pw->pw_dir;
#endif
  return v;
}

}  // namespace rollbook
