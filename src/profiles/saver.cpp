#include "profiles/saver.hpp"

#include "profiles/profile_controls.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectSaver::step(Game& g) {
  if (!g.tapped(save_tab_box, press_left)) return;
  SaveStore s(g.save_store());
  const int n = known_profile(g.state().profile);
  write_profile(s, n, g.state(), presets_);
  // A failed write keeps the old file whole and says so on stderr; the
  // values in memory stay as they are, so a later save can try again.
  const bool saved = s.close();
  g.announce("Profile " + std::to_string(n) + (saved ? " saved" : " not saved"));
}

void ObjectSaver::controls(const Game&, ControlList& out) const { out.add("Save", save_tab_box); }

}  // namespace rollbook
