#include "profiles/saver.hpp"

#include "profiles/profile_controls.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/readable_again.hpp"
#include "profiles/recovery_keeper.hpp"
#include "profiles/save_notice.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectSaver::create(Game& g) { g.parts().saver = this; }

void ObjectSaver::step(Game& g) {
  if (g.tapped(save_tab_box, press_left)) save(g);
}

bool ObjectSaver::save(Game& g) {
  // Not over profiles that read again but were never loaded, nor over a
  // profile changed in the file since it was read here.
  if (ask_if_readable_again(g) || ask_if_changed_on_disk(g)) return false;
  GuardedStore& store = save_guard(g);
  SaveStore s(store);
  // A file that could not be read may hold profiles never seen here: it is
  // replaced only at a second press, right after the question.
  if (store.kept()) {
    if (!store.asked(g.notice().version)) {
      ask_to_overwrite(g, store);
      return false;
    }
    store.allow_overwrite();
  }
  const int n = known_profile(g.state().profile);
  write_profile(s, n, g.state(), presets_);
  if (RecoveryKeeper* k = recovery_keeper(g))
    k->before_write(g, n, s.file().section_bytes(profile_section(n)));
  // A failed write keeps the old file whole and says so; the values in
  // memory stay as they are, unsaved, so a later save can try again.
  const bool written = s.close();
  if (ProfileGuard* guard = profile_guard(g)) guard->after_save(g, written);
  // A failure is told by the guard, with its reason.
  // A write on its way is announced by the guard once it lands.
  if (written && store.write_state() != WriteState::pending)
    g.announce("Profile " + std::to_string(n) + " saved");
  return written;
}

bool save_current_profile(Game& g) {
  ObjectSaver* saver = g.parts().saver;
  return saver && saver->save(g);
}

void ObjectSaver::controls(const Game&, ControlList& out) const { out.add("Save", save_tab_box); }

}  // namespace rollbook
