// The pictures the face draws for a window, kept between calls (the notice
// strip remembers where it was drawn, the prompt-like panels their canvas).
#pragma once

#include "app/front_end.hpp"
#include "draw/art.hpp"

namespace rollbook {

struct GameFace::Drawn {
  WindowOverlay overlay;
  Canvas panel;     // the History, the hit-point panel or the profile list
  RoomArt closing;  // the close question with its item for saving by itself
};

}  // namespace rollbook
