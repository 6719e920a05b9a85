// What the player is told when the save's storage fails them: one function
// for every write that can fail (a save, a reset, an import, an undo), so
// each says the same thing in the same place, with the reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

class Game;

// "Not saved: this browser's storage is full", with `lead` before the colon.
std::string store_failure_text(std::string_view lead, StoreFailure why, StorePlace where);

// Puts that text, for the save store's last failure, in the game's notice as
// an error (the live region hears it too).
void tell_store_failure(Game& g, std::string_view lead = "Not saved");

// A file name short enough for one line of a message: a long one keeps its
// start and its end around an ellipsis, never splitting a character.
std::string short_file_name(std::string_view name);

}  // namespace rollbook
