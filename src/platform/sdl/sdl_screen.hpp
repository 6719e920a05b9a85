// The desktop window: its renderer, the texture the canvas goes into, and
// the mapping of presses from window to canvas pixels.
#pragma once

#include <SDL.h>

#include "draw/canvas.hpp"
#include "platform/services.hpp"

namespace rollbook::sdl {

// The window, its renderer and the texture the canvas is copied into.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  void show(const Canvas& canvas);
  // The press an event begins, in canvas pixels; false when it begins none.
  // Positions on the letter-box bars come out off the canvas and hit nothing.
  bool press_of(const SDL_Event& e, Pointer& out) const;
  // A canvas rectangle in window coordinates, for the input method's popup.
  SDL_Rect window_rect(Box b) const;
};

// Keeps each touch's window position where the renderer does not rewrite it;
// call once, before events flow.
void keep_touch_window_positions();

}  // namespace rollbook::sdl
