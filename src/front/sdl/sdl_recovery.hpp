// What the desktop does for unsaved work beyond the game's own: a hang-up
// (SIGHUP) ends the program as SIGTERM does, through the main loop; the
// loop waits for an event or for the game's wake-up time, whichever comes
// first, and runs no frames while it waits.
#pragma once

#include <SDL.h>

#include "app/front_end.hpp"

namespace rollbook::sdl {

// Blocks SIGHUP in every thread and has a thread of its own wait for it and
// post SDL_QUIT, which the main loop ends on, as SDL does for SIGTERM: no
// work inside a signal handler. Call first in main, before any thread starts.
void quit_on_hangup();

enum class Waited { event, wake, failed };
// The next event into `e`, or `wake` when the game's wake-up time came first.
Waited wait_event_or_wake(GameFace& face, SDL_Event& e);

}  // namespace rollbook::sdl
