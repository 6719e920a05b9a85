// The page's side of the table rules: the advantage switch and the roll
// field. The page sets the choice and types rolls; after each frame the
// switch and the field's list of recent rolls follow the game.
#pragma once

namespace rollbook {
class Game;
}

namespace rollbook::web {

// Hands the page its two calls; `run_frames` starts the frame loop.
void offer_table_rules(Game& g, void (*run_frames)());
// Shows the choice and the recent rolls when either moved.
void show_table_rules(const Game& g);

}  // namespace rollbook::web
