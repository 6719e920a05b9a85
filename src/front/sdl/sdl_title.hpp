// The window's title as window managers show it, in any locale the program
// is started in (the C locale too, where CI runs it):
// - the C library's character type is set to UTF-8 before SDL makes a
//   window (front/common/utf8_locale.hpp): SDL hands a title to Xlib, which
//   converts it from that character type;
// - on X11 the title's two properties are written as their standards say:
//   _NET_WM_NAME as UTF-8, the legacy WM_NAME as Latin-1 (STRING) or, with
//   characters beyond it, as compound text, which older readers decode.
#pragma once

#include <SDL.h>

#include <string>

namespace rollbook::sdl {

// The window's title; bytes that are not UTF-8 are shown as U+FFFD.
void set_window_title(SDL_Window* window, const std::string& text);

}  // namespace rollbook::sdl
