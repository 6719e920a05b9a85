// The desktop window: its renderer, the texture the canvas goes into, and
// the mapping of presses from window to canvas pixels.
#pragma once

#include <SDL.h>

#include "app/front_end.hpp"

namespace rollbook::sdl {

// The window, its renderer and the texture the canvas is copied into.
struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Our own banner, over the display's bottom edge once it is placed.
  SDL_Texture* banner = nullptr;
  SDL_FRect banner_at{};  // display (renderer output) pixels
  bool banner_placed = false;
  bool banner_hidden = false;  // the window's notice stands in its place
  int rows = Canvas::height;   // the canvas rows shown, from the top

  // The renderer and the texture for `window`, scaled by whole steps with
  // hard pixel edges; the name of the call that failed, else nullptr.
  const char* open(SDL_Window* made);
  // Lets go of the textures, the renderer and the window.
  void close();

  // The canvas, and over its picture the keyboard focus ring (when given)
  // and the banner.
  void show(const Canvas& canvas, const Box* focus = nullptr);
  // Puts the banner's picture at a rectangle of display pixels.
  void place_banner(double x, double y, double w, double h);
  // Makes the canvas's texture and the banner's (again after the renderer
  // lost its textures); false when the canvas has none.
  bool make_textures();
  void make_banner_texture();  // the banner's alone, once it is placed
  // The press an event begins, in canvas pixels; false when it begins none.
  // Positions on the letter-box bars come out off the canvas and hit nothing.
  bool press_of(const SDL_Event& e, Pointer& out) const;
  // A canvas rectangle in window coordinates, for the input method's popup.
  SDL_Rect window_rect(Box b) const;
};

// The banner service with our own banner drawn in the window.
class SdlBanner : public HouseBanner {
 public:
  explicit SdlBanner(Screen& screen) : screen_(screen) {}
  void move(double x, double y) override {
    HouseBanner::move(x, y);
    screen_.place_banner(x, y, width(), height());
  }

 private:
  Screen& screen_;
};

// Keeps each touch's window position where the renderer does not rewrite it;
// call once, before events flow.
void keep_touch_window_positions();

}  // namespace rollbook::sdl
