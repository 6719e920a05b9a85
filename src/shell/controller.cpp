/*
 * Starts the run in the dice room on fresh state, then clamps that state every frame.
 */
#include "shell/controller.hpp"

#include "shell/game.hpp"

namespace rollbook {

void ObjectController::create(Game& g) {
  g.random().seed_from_clock();
  g.state() = GlobalState{};
  g.goto_room(Room::room_dice);
}

void ObjectController::step(Game& g) { clamp(g.state()); }

}  // namespace rollbook
