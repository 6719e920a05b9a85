#include "shell/title.hpp"

#include <cmath>

#include "shell/game.hpp"

namespace rollbook {

std::string window_title(const Game& g) {
  // The number, not the name: a name can be any length and any text.
  const double p = g.state().profile;
  const int n = p >= 1 && p <= profile_count && p == std::floor(p) ? static_cast<int>(p) : 1;
  std::string t = "Rollbook \u2014 " + default_profile_name(n);
  if (g.unsaved()) t += ", unsaved";
  return t;
}

}  // namespace rollbook
