// The page's side of the table: the dock's hit-point line, the panel it
// opens (hit points, hit dice, rests, refills, conditions) and the profile
// list by name. The page calls the game's steps; after each frame the line,
// the panel and the list follow the game.
#pragma once

namespace rollbook {
class Game;
}

namespace rollbook::web {

// Hands the page its calls; `run_frames` starts the frame loop.
void offer_at_table(Game& g, void (*run_frames)());
// Shows the line, the panel's values and the profile names when they moved.
void show_at_table(Game& g);

}  // namespace rollbook::web
