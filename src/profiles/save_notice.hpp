// What the profile operations say of a Save.sav that could not be read, in
// the notice beside the canvas, as an error (a failed write is told by
// tell_store_failure, savefile/store_messages.hpp).
#pragma once

namespace rollbook {

class Game;
class GuardedStore;

// The start found a Save.sav it could not read: it started on the defaults
// and keeps the file until the player presses Save twice.
void say_save_unread(Game& g, const GuardedStore& store);
// The first press of Save over an unread file: the next one replaces it.
void ask_to_overwrite(Game& g, GuardedStore& store);

}  // namespace rollbook
