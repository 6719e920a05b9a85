#include "profiles/reset_button.hpp"

#include "profiles/profile_controls.hpp"
#include "profiles/save_notice.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectReset::step(Game& g) {
  if (!g.tapped(reset_button_box, press_left)) return;
  GlobalState& state = g.state();
  const int n = known_profile(state.profile);
  const GlobalState before = state;
  SaveStore s(g.save_store());
  // The profile may be in a file that could not be read: it is not deleted.
  if (g.save_store().kept()) {
    say_not_written(g, "Not reset", "Save.sav could not be read, so it is kept as it is");
    return;
  }
  s.delete_section(profile_section(n));
  // The section is gone, so every key reads its default: hit die 6.
  read_character_keys(s, n, state);
  // When the deletion cannot be written the profile is still in the file:
  // the values stay as they were, and the notice says why.
  if (!s.close()) {
    state = before;
    say_not_written(g, "Not reset", g.save_store().last_error());
  }
}

void ObjectReset::draw(Game& g) { draw_profile_number(g, reset_number_x, reset_number_y); }

}  // namespace rollbook
