#include "profiles/saver.hpp"

#include "profiles/profile_controls.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectSaver::step(Game& g) {
  if (g.tapped(save_tab_box, press_left)) save(g);
}

bool ObjectSaver::save(Game& g) {
  SaveStore s(g.save_store());
  write_profile(s, known_profile(g.state().profile), g.state(), presets_);
  // A failed write keeps the old file whole and says so; the values in
  // memory stay as they are, unsaved, so a later save can try again.
  const bool written = s.close();
  if (ProfileGuard* guard = profile_guard(g)) guard->after_save(g, written);
  return written;
}

bool save_current_profile(Game& g) {
  ObjectSaver* saver = g.find<ObjectSaver>();
  return saver && saver->save(g);
}

}  // namespace rollbook
