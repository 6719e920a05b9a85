#include "presets/make_master.hpp"

#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectMakeMaster::create(Game& g) {
  rr = 0;
  make = 1;
  lastmake = 1;
  resources = &g.add<ObjectResources>();
  for (std::size_t p = 0; p < presets.size(); ++p) {
    presets[p] = &g.add<ObjectMakeRoll>();
    presets[p]->number = static_cast<int>(p + 1);
  }
  // Reads the stored profile itself, file or not: a missing one reads as 1.
  SaveStore s(g.save_store());
  const int profile = known_profile(s.read_number(save_section, profile_key, 1));
  g.state().profile = profile;
  load(s, profile);
  s.close();
  refresh_mirror();
}

void ObjectMakeMaster::load(const SaveStore& s, int profile) {
  PresetRecord r;  // every key is read, a missing one as its default
  read_preset_keys(s, profile, r);
  put(std::move(r));
}

void ObjectMakeMaster::put(PresetRecord r) {
  for (std::size_t p = 0; p < presets.size(); ++p) presets[p]->def = std::move(r.make[p]);
  resources->rows = std::move(r.rows);
}

void ObjectMakeMaster::reload(Game& g) {
  SaveStore s(g.save_store());
  load(s, known_profile(g.state().profile));
  s.close();
}

void ObjectMakeMaster::copy_to(PresetRecord& r) const {
  for (std::size_t p = 0; p < presets.size(); ++p) r.make[p] = presets[p]->def;
  r.rows = resources->rows;
}

void ObjectMakeMaster::select() {
  resources->active = make == -1 ? 1 : 0;
  for (std::size_t p = 0; p < presets.size(); ++p)
    presets[p]->active = make == static_cast<double>(p + 1) ? 1 : 0;
}

void ObjectMakeMaster::step(Game& g) {
  refresh_mirror();
  const Room room = g.room();
  if (room == Room::room_make) {
    if (g.tapped(previous_preset_box, press_any)) {
      make -= 1, lastmake -= 1;
      if (make < 1) make = lastmake = preset_count;
    }
    if (g.tapped(next_preset_box, press_any)) {
      make += 1, lastmake += 1;
      if (make > preset_count) make = lastmake = 1;
    }
    if (g.pressed_in(previous_preset_box, press_any) || g.pressed_in(next_preset_box, press_any)) {
      const ObjectMakeRoll& shown = preset(whole_in(make, 1, preset_count));
      g.announce("Preset " + format_number(make) + ", " + shown.def.name);
    }
  }
  // What each screen shows.
  if (room == Room::room_make) {
    rr = 0;
  } else if (room == Room::room_resources) {
    make = -1;
    rr = 1;
  } else {
    make = 0;
  }
  select();
  // Presses on the profile tab and the reset button, after their switch and
  // deletion, which step first.
  if (g.pressed_in(tab_profile.rect, press_left)) reload(g);
  // A reset that could not delete the profile from the file changed nothing.
  if (room == Room::room_stats && g.pressed_in(reset_button_box, press_left) &&
      !g.reset_failed_this_frame())
    reload(g);
  background = room == Room::room_make ? 1 : room == Room::room_resources ? 2 : 0;
  if (room == Room::room_make && g.pressed_in(make_toggle_box, press_any)) {
    g.flash_persistent(make_toggle_box);
    make = -1;
    g.goto_room(Room::room_resources);
    return;
  }
  if (room == Room::room_resources && g.pressed_in(make_toggle_box, press_any)) {
    g.flash_persistent(make_toggle_box);
    make = lastmake;
    g.goto_room(Room::room_make);
    return;
  }
}

void ObjectMakeMaster::controls(const Game& g, ControlList& out) const {
  // Its own step picks the component that is active before that steps, so
  // it names the one the next press meets: the preset `make` on the make
  // screen, the counters on theirs.
  if (g.room() == Room::room_make) {
    out.add_switch("Resource counters", make_toggle_box, false);
    out.add("Previous preset", previous_preset_box);
    out.add("Next preset", next_preset_box);
    if (make >= 1 && make <= preset_count)
      presets[static_cast<std::size_t>(make) - 1]->report_controls(out);
  }
  if (g.room() == Room::room_resources) {
    out.add_switch("Resource counters", make_toggle_box, true);
    resources->report_controls(out);
  }
}

// The backgrounds are the make screens' art, drawn once into it with the
// same pixels as their rectangles: nothing to draw again each frame.
void ObjectMakeMaster::draw(Game&) {}

}  // namespace rollbook
