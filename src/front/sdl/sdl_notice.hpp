// The game's notice on the desktop: in the window's title while it stands,
// and each new one on the standard error stream.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "shell/feedback.hpp"

namespace rollbook::sdl {

class NoticeShown {
 public:
  // Shows the notice when it is not the one shown already.
  void update(SDL_Window* window, const Notice& notice);

 private:
  std::uint64_t version_ = 0;
};

}  // namespace rollbook::sdl
