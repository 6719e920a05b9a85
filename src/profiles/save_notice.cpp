/*
 * Words the two notices about a Save.sav that could not be read: one at the start, one at the
 * first press of Save. The second also gives the store its notice's version, which
 * ObjectSaver::save compares at the next press.
 */
#include "profiles/save_notice.hpp"

#include <string>

#include "savefile/guarded_store.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"

namespace rollbook {

void say_save_unread(Game& g, const GuardedStore& store) {
  g.set_notice("Save.sav could not be read (" + store.why_unread() +
                   "). Rollbook started with the default values and leaves the file as it is. "
                   "To replace it with this profile, press Save twice.",
               false, true);
}

void ask_to_overwrite(Game& g, GuardedStore& store) {
  if (store.readable_now()) {
    g.set_notice(
        "Save.sav can be read now, and its profiles were not loaded. Press Save again "
        "to replace profile " +
            std::to_string(known_profile(g.state().profile)) + " in it with what is on screen.",
        false, true);
    // Only after set_notice, or the version would be an older notice's and the second press would
    // not count.
    store.asked_at(g.notice().version);
    return;
  }
  g.set_notice("Save.sav could not be read (" + store.why_unread() +
                   "); saving replaces all of it, every profile in it included. "
                   "Press Save again to replace it with this profile.",
               false, true);
  store.asked_at(g.notice().version);
}

}  // namespace rollbook
