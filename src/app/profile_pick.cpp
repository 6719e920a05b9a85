#include "app/profile_pick.hpp"

#include "presets/make_master.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/profile_tab.hpp"
#include "profiles/readable_again.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"

namespace rollbook {

bool pick_profile(Game& g, int n) {
  if (n < 1 || n > profile_count || n == known_profile(g.state().profile)) return false;
  // A file that reads again is loaded or kept first; no switch meanwhile.
  if (ask_if_readable_again(g)) return false;
  // The guard notes the values before the first switch only: its Undo brings
  // back the profile the pick started from.
  if (ProfileGuard* guard = profile_guard(g)) guard->before_switch(g);
  // Said once, for the profile reached.
  while (known_profile(g.state().profile) != n)
    switch_to_next_profile(g, next_profile(known_profile(g.state().profile)) == n);
  // The presets and counters of the profile reached, as the manager reloads
  // them on each press of the tab.
  if (auto* master = g.parts().make_master) master->reload(g);
  return true;
}

std::array<std::string, profile_count> profile_list_names(Game& g) {
  std::array<std::string, profile_count> names;
  const int current = known_profile(g.state().profile);
  SaveStore s(g.save_store());
  for (int n = 1; n <= profile_count; ++n) {
    std::string& name = names[static_cast<std::size_t>(n - 1)];
    name = profile_name(g.state(), n);
    if (n != current && s.file().has_section(profile_section(n)))
      name = s.read_text(profile_section(n), "profilename" + std::to_string(n),
                         default_profile_name(n));
  }
  s.close();
  return names;
}

}  // namespace rollbook
