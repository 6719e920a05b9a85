#include "profiles/readable_again.hpp"

#include "profiles/profile_guard.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"

namespace rollbook {

bool ask_if_readable_again(Game& g) {
  GuardedStore& store = g.save_store();
  if (!store.kept() || store.screen_kept()) return false;
  ProfileGuard* guard = profile_guard(g);
  if (!guard) return false;
  store.read();  // the file as it is now
  if (!store.readable_now()) return false;
  g.offer_choices("Save.sav can be read now:", {"Load it", "Keep what is on screen"}, *guard);
  return true;
}

void ProfileGuard::choose(Game& g, std::size_t index) {
  GuardedStore& store = g.save_store();
  if (!store.readable_now()) return;  // the question is stale: the file changed again
  if (index == 0) {
    load_readable(g);
    return;
  }
  store.keep_screen();
  // Measured against the file from now on: what is on screen is unsaved
  // where it differs from the profile in it.
  pending_ = Pending::kept;
  g.set_notice("Save.sav is left as it is. To replace profile " +
               std::to_string(known_profile(g.state().profile)) +
               " in it with what is on screen, press Save twice.");
}

void ProfileGuard::load_readable(Game& g) {
  Before b = snapshot(g, false);
  loaded_why_ = g.save_store().why_unread();
  g.save_store().seen();
  load_as_start(g);
  before_ = std::move(b);
  offer(g, Pending::loaded,
        "Loaded Save.sav: profile " + std::to_string(known_profile(g.state().profile)),
        "Undone: the values from before the load are back");
  pending_ = Pending::loaded;
}

}  // namespace rollbook
