#include "profiles/saver.hpp"

#include "profiles/profile_controls.hpp"
#include "profiles/save_notice.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectSaver::step(Game& g) {
  if (!g.tapped(save_tab_box, press_left)) return;
  GuardedStore& store = g.save_store();
  SaveStore s(store);
  // A file that could not be read may hold profiles never seen here: it is
  // replaced only at a second press, right after the question.
  const bool overwrite = store.kept();
  if (overwrite) {
    if (!store.asked(g.notice().version)) {
      ask_to_overwrite(g, store);
      return;
    }
    store.allow_overwrite();
  }
  write_profile(s, known_profile(g.state().profile), g.state(), presets_);
  // A failed write keeps the old file whole and says why; the values in
  // memory stay as they are, so a later save can try again.
  if (!s.close())
    say_not_written(g, "Not saved", store.last_error());
  else if (overwrite)
    g.clear_notice();  // the question is answered
}

}  // namespace rollbook
