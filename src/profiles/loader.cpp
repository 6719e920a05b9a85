#include "profiles/loader.hpp"

#include "profiles/save_notice.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectLoader::create(Game& g) {
  g.add<ObjectBg>();
  SaveStore s(g.save_store());
  // An unread file is kept, and the player told so.
  if (save_guard(g).kept()) say_save_unread(g, save_guard(g));
  if (!s.found()) return;  // no file: the start values stand
  GlobalState& state = g.state();
  // A stored number outside 1-4 is profile 1, as the preset manager takes it.
  state.profile = known_profile(s.read_number(save_section, profile_key, 1));
  read_character_keys(s, static_cast<int>(state.profile), state);
  s.close();
}

}  // namespace rollbook
