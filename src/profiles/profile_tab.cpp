#include "profiles/profile_tab.hpp"

#include "draw/utf8.hpp"
#include "profiles/profile_controls.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/readable_again.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// "Profile 2, Kestrel": the profile as it is said.
std::string profile_title(const GlobalState& s) {
  const int n = known_profile(s.profile);
  const std::string number = "Profile " + std::to_string(n);
  const std::string& name = profile_name(s, n);
  return name == number ? number : number + ", " + name;
}

}  // namespace

void ObjectProfile::create(Game& g) { g.add<ObjectProfileName>(x, y); }

void switch_to_next_profile(Game& g, bool say) {
  GlobalState& state = g.state();
  const int next = next_profile(known_profile(state.profile));
  // Unsaved changes are dropped for the stored values; without a file the
  // values stay and now belong to the next profile.
  SaveStore s(g.save_store());
  if (s.found()) read_character_keys(s, next, state);
  s.close();
  state.profile = next;
  if (say) g.announce(profile_title(state));
}

void ObjectProfile::step(Game& g) {
  if (!g.tapped(profile_tab_box, press_left)) return;
  // A file that reads again is loaded or kept first; no switch meanwhile.
  if (ask_if_readable_again(g)) {
    g.report_switch_stopped();
    return;
  }
  if (ProfileGuard* guard = profile_guard(g)) guard->before_switch(g);
  switch_to_next_profile(g);
}

void ObjectProfile::controls(const Game& g, ControlList& out) const {
  out.add(profile_title(g.state()), profile_tab_box);
}

void ObjectProfile::draw(Game& g) {
  draw_profile_number(g, profile_tab_number_x, profile_tab_number_y);
}

void ObjectProfileName::step(Game& g) {
  if (g.room() != Room::room_stats || !g.pressed_in(profile_name_box, press_left)) return;
  std::string& name = profile_name(g.state(), known_profile(g.state().profile));
  // Kept as typed, whatever its length; the prompt gives back the old name on a cancel.
  name = g.prompt().ask("Profile Name:", name);
  g.announce(profile_title(g.state()));
}

void ObjectProfileName::controls(const Game& g, ControlList& out) const {
  if (g.room() == Room::room_stats)
    out.add("Rename, " + profile_title(g.state()), profile_name_box);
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
