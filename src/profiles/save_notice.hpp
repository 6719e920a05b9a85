// What the profile operations say when Save.sav lets them down: a file that
// could not be read, and a write that failed. Said in the notice beside the
// canvas, as an error.
#pragma once

#include <string_view>

namespace rollbook {

class Game;
class GuardedStore;

// The start found a Save.sav it could not read: it started on the defaults
// and keeps the file until the player presses Save twice.
void say_save_unread(Game& g, const GuardedStore& store);
// The first press of Save over an unread file: the next one replaces it.
void ask_to_overwrite(Game& g, GuardedStore& store);
// `what` ("Not saved", "Not reset", "Not imported") and the store's reason;
// the file keeps what it held.
void say_not_written(Game& g, std::string_view what, std::string_view why);

}  // namespace rollbook
