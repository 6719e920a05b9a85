#include "profiles/profile_tab.hpp"

#include "draw/utf8.hpp"
#include "profiles/profile_controls.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectProfile::create(Game& g) { g.add<ObjectProfileName>(x, y); }

void ObjectProfile::step(Game& g) {
  if (!g.tapped(profile_tab_box, press_left)) return;
  GlobalState& state = g.state();
  const int next = next_profile(known_profile(state.profile));
  if (ProfileGuard* guard = profile_guard(g)) guard->before_switch(g);
  // Unsaved changes are dropped for the stored values; without a file the
  // values stay and now belong to the next profile.
  SaveStore s(g.save_store());
  if (s.found()) read_character_keys(s, next, state);
  s.close();
  state.profile = next;
}

void ObjectProfile::draw(Game& g) {
  draw_profile_number(g, profile_tab_number_x, profile_tab_number_y);
}

void ObjectProfileName::step(Game& g) {
  if (g.room() != Room::room_stats || !g.pressed_in(profile_name_box, press_left)) return;
  std::string& name = profile_name(g.state(), known_profile(g.state().profile));
  // Kept as typed, whatever its length; the prompt gives back the old name on a cancel.
  name = g.prompt().ask("Profile Name:", name);
}

void ObjectProfileName::draw(Game& g) {
  if (g.room() != Room::room_stats) return;
  Painter& p = g.painter();
  p.set_font(FontId::font_pixel_16);
  p.set_colour(c_white);
  p.set_align(h_left, v_middle);
  p.set_clip(profile_name_face);
  const std::string& name = profile_name(g.state(), known_profile(g.state().profile));
  p.text(profile_name_x, profile_name_y, first_code_points(name, profile_name_drawn));
  p.clear_clip();
}

}  // namespace rollbook
