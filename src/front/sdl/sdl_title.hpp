// The window's title as window managers show it, in any locale the program
// is started in (the C locale too, where CI runs it):
// - the C library's character type is set to UTF-8 before SDL makes a
//   window: SDL hands a title to Xlib, which converts it from that
//   character type, and every text of this program is UTF-8; in the C
//   locale a title with a dash or an accent never reached _NET_WM_NAME;
// - on X11 the title's two properties are written as their standards say:
//   _NET_WM_NAME as UTF-8, the legacy WM_NAME as Latin-1 (STRING) or, with
//   characters beyond it, as compound text, which older readers decode.
#pragma once

#include <SDL.h>

#include <string>

namespace rollbook::sdl {

// The environment's character type where it is UTF-8, else a UTF-8 one of
// the system's (C.UTF-8 first). Only LC_CTYPE changes: numbers, dates and
// messages keep the C locale (the program writes its numbers itself).
// False when the system has no UTF-8 locale at all.
bool use_utf8_characters();

// The window's title; bytes that are not UTF-8 are shown as U+FFFD.
void set_window_title(SDL_Window* window, const std::string& text);

}  // namespace rollbook::sdl
