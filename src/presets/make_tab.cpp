/*
 * A left press on the tab restores the master's last preset and opens the room its rr remembers.
 */
#include "presets/make_tab.hpp"

#include "presets/make_master.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectMake::create(Game& g) { master_ = g.parts().make_master; }

void ObjectMake::step(Game& g) {
  if (!master_ || !g.pressed_in(make_tab_box, press_left)) return;
  g.flash_persistent(make_tab_flash);
  // Other screens leave make at 0 or -1, so the preset must come from lastmake.
  master_->make = master_->lastmake;
  g.goto_room(master_->rr == 0 ? Room::room_make : Room::room_resources);
}

void ObjectMake::controls(const Game&, ControlList& out) const {
  if (master_) out.add("Make", make_tab_box);
}

void add_make_tab(Game& g) { g.add<ObjectMake>(); }

}  // namespace rollbook
