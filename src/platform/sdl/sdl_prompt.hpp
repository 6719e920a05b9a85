// The desktop window's shared pieces and its modal text prompt, drawn in the
// window over the dimmed game.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/canvas.hpp"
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
  SDL_Rect window_rect(int x1, int y1, int x2, int y2) const;
};

// Keeps each touch's window position where the renderer does not rewrite it;
// call once, before events flow.
void keep_touch_window_positions();

class SdlPrompt : public Prompt {
 public:
  explicit SdlPrompt(Screen& screen) : screen_(screen) {}

  // What the prompt dims and draws over: the game's canvas, known only once
  // the game exists.
  void show_over(const Canvas* under) { under_ = under; }

  // A nested event loop until OK, Cancel or quit. Cancel and quit give back
  // `initial` unchanged; a quit is handed on to the window's loop.
  std::string ask(std::string_view caption, std::string_view initial) override;

 private:
  Screen& screen_;
  const Canvas* under_ = nullptr;
};

}  // namespace rollbook::sdl
