#include "front/sdl/sdl_screen.hpp"

#include <cmath>

namespace rollbook::sdl {

namespace {

// SDL's renderer rewrites a touch to its logical viewport and clamps touches
// on the letter-box bars to the canvas edge, where they would press the edge
// controls. An event filter runs before that rewrite, so it copies the window
// position into the motion fields, which a finger-down does not use.
int keep_window_position(void*, SDL_Event* e) {
  if (e->type == SDL_FINGERDOWN) {
    e->tfinger.dx = e->tfinger.x;
    e->tfinger.dy = e->tfinger.y;
  }
  return 1;
}

}  // namespace

void keep_touch_window_positions() { SDL_SetEventFilter(keep_window_position, nullptr); }

const char* Screen::open(SDL_Window* made) {
  window = made;
  if (!window) return "SDL_CreateWindow";
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return "SDL_CreateRenderer";
  // Nearest-neighbour: the hint is read when a texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_RenderSetLogicalSize(renderer, Canvas::width, rows);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  return make_textures() ? nullptr : "SDL_CreateTexture";
}

void Screen::close() {
  if (texture) SDL_DestroyTexture(texture);
  if (banner) SDL_DestroyTexture(banner);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}

void Screen::show(const Canvas& canvas, const Box* focus) {
  SDL_UpdateTexture(texture, nullptr, canvas.data(), Canvas::width * 4);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect shown{0, 0, Canvas::width, rows};
  SDL_RenderCopy(renderer, texture, &shown, nullptr);
  if (focus) {
    // Yellow on a dark edge, around the control and never into it where
    // there is room: drawn over the picture, in canvas units.
    const SDL_Rect ring{focus->x1 - 1, focus->y1 - 1, focus->w() + 2, focus->h() + 2};
    const SDL_Rect edge{ring.x - 1, ring.y - 1, ring.w + 2, ring.h + 2};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderDrawRect(renderer, &edge);
    SDL_SetRenderDrawColor(renderer, 0xff, 0xd5, 0x4a, 255);
    SDL_RenderDrawRect(renderer, &ring);
  }
  if (banner_placed && banner && !banner_hidden) {
    // Drawing runs in canvas units under the logical size: display pixels
    // are scaled down and moved by the letter-box's offset.
    SDL_Rect view{};
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer, &view);
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (sx > 0 && sy > 0) {
      const SDL_FRect at{banner_at.x / sx - view.x, banner_at.y / sy - view.y, banner_at.w / sx,
                         banner_at.h / sy};
      SDL_RenderCopyF(renderer, banner, nullptr, &at);
    }
  }
  SDL_RenderPresent(renderer);
}

void Screen::place_banner(double x, double y, double w, double h) {
  banner_at = SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h)};
  banner_placed = true;
  make_banner_texture();
}

bool Screen::make_textures() {
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                              Canvas::width, Canvas::height);
  make_banner_texture();
  return texture != nullptr;
}

void Screen::make_banner_texture() {
  if (!banner_placed) return;
  if (banner) SDL_DestroyTexture(banner);
  banner = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                             house_banner_art_w, house_banner_art_h);
  if (!banner) return;  // no banner; the game goes on without one
  Canvas art;
  draw_house_banner_art(art);
  SDL_UpdateTexture(banner, nullptr, art.data(), Canvas::width * 4);
}

bool Screen::press_of(const SDL_Event& e, Pointer& out) const {
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // Touches come as fingers below; SDL's mouse copy of them would press twice.
    if (e.button.which == SDL_TOUCH_MOUSEID) return false;
    // Under the logical size SDL already gives canvas coordinates.
    const bool left = e.button.button == SDL_BUTTON_LEFT;
    out = Pointer{e.button.x, e.button.y, left, true};
    return true;
  }
  if (e.type == SDL_FINGERDOWN) {
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // a mouse in disguise
    // Normalised window position -> output pixels -> the logical viewport.
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    SDL_Rect view{};
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer, &view);
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (sx <= 0 || sy <= 0) return false;
    const double x = e.tfinger.dx * out_w / sx - view.x;
    const double y = e.tfinger.dy * out_h / sy - view.y;
    out = Pointer{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), true, true};
    return true;
  }
  return false;
}

SDL_Rect Screen::window_rect(Box b) const {
  int out_w = 1, out_h = 1, win_w = 1, win_h = 1;
  SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
  SDL_GetWindowSize(window, &win_w, &win_h);
  SDL_Rect view{};
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(renderer, &view);
  SDL_RenderGetScale(renderer, &sx, &sy);
  // Logical -> output pixels -> window points (they differ on high-density screens).
  const auto wx = [&](int x) { return static_cast<int>((x + view.x) * sx * win_w / out_w); };
  const auto wy = [&](int y) { return static_cast<int>((y + view.y) * sy * win_h / out_h); };
  return SDL_Rect{wx(b.x1), wy(b.y1), wx(b.x2 + 1) - wx(b.x1), wy(b.y2 + 1) - wy(b.y1)};
}

}  // namespace rollbook::sdl
