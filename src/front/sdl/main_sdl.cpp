// Rollbook on the desktop, through SDL2:
// - a resizable window, by default twice the canvas or the largest whole
//   multiple that fits the screen; the canvas keeps its shape, letter-boxed,
//   scaled by whole steps with hard pixel edges;
// - mouse buttons and touches (a touch is a left press), at most one press
//   handed to the game a frame, none dropped;
// - 60 frames a second while anything moves, and no frames at all while the
//   game is idle: the loop sleeps until the next event;
// - the text prompt drawn in the window (sdl_prompt.cpp);
// - advantage by Shift or Ctrl, the A, D and R keys, the title (sdl_table_rules.cpp);
// - our own banner over the display's bottom edge (sdl_screen.cpp);
// - announcements go nowhere: the desktop has no screen-reader hook here;
// - Save.sav in the user's preference folder for the app.
#define SDL_MAIN_HANDLED  // a plain main on every platform, no SDL2main to link
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "app/app.hpp"
#include "front/sdl/sdl_prompt.hpp"
#include "front/sdl/sdl_table_rules.hpp"
#include "platform/clock_random.hpp"
#include "platform/file_store.hpp"
#include "shell/game.hpp"

namespace {

using namespace rollbook;

constexpr Uint64 frames_per_second = 60;

std::filesystem::path save_path() {
  char* pref = SDL_GetPrefPath("Rollbook", "Rollbook");
  if (!pref) return "Save.sav";  // no preference folder: the current one
  // SDL gives UTF-8; char8_t makes the path read it so on every platform.
  std::filesystem::path p(reinterpret_cast<const char8_t*>(pref));
  SDL_free(pref);
  return p / "Save.sav";
}

// Twice the canvas, or the largest whole multiple that fits, never below 1x.
int window_scale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
  const int fit = std::min(usable.w / Canvas::width, usable.h / Canvas::height);
  return std::clamp(fit, 1, 2);
}

int fail(const char* what) {
  std::fprintf(stderr, "rollbook: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

SDL_Texture* make_texture(SDL_Renderer* renderer) {
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                           Canvas::width, Canvas::height);
}

}  // namespace

int main(int, char**) {
  SDL_SetMainReady();
  // Only real touches make finger events, so a click is never two presses.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
  sdl::keep_touch_window_positions();

  const int scale = window_scale();
  sdl::Screen screen;
  screen.window = SDL_CreateWindow("Rollbook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   Canvas::width * scale, Canvas::height * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!screen.window) return fail("SDL_CreateWindow");
  // Below 1x a whole-step scale would be zero and show nothing.
  SDL_SetWindowMinimumSize(screen.window, Canvas::width, Canvas::height);

  screen.renderer =
      SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!screen.renderer) screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
  if (!screen.renderer) return fail("SDL_CreateRenderer");
  // Nearest-neighbour: the hint is read when a texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_RenderSetLogicalSize(screen.renderer, Canvas::width, Canvas::height);
  SDL_RenderSetIntegerScale(screen.renderer, SDL_TRUE);
  screen.texture = make_texture(screen.renderer);
  if (!screen.texture) return fail("SDL_CreateTexture");
  // SDL starts with text input on; only the prompt wants it (and an
  // on-screen keyboard with it).
  SDL_StopTextInput();

  int display_w = 0, display_h = 0;
  SDL_GetRendererOutputSize(screen.renderer, &display_w, &display_h);

  ClockRandom random;
  FileStore save(save_path());
  sdl::SdlBanner banner(screen);
  struct : Announcer {
    void announce(std::string_view) override {}
  } announcer;
  sdl::SdlPrompt prompt(screen);
  const std::unique_ptr<Game> owned = make_game(Services{.prompt = prompt,
                                                         .save = save,
                                                         .random = random,
                                                         .banner = banner,
                                                         .announcer = announcer,
                                                         .display_w = display_w,
                                                         .display_h = display_h});
  Game& game = *owned;
  prompt.show_over(&game.canvas());

  std::deque<sdl::QueuedPress> presses;  // one goes to each frame, in order
  bool running = true;
  bool repaint = false;
  const auto handle = [&](const SDL_Event& e) {
    Pointer p;
    switch (e.type) {
      case SDL_QUIT:  // the window closed, or SIGTERM
        running = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN:
        if (screen.press_of(e, p)) presses.push_back({p, sdl::held_mode()});
        break;
      case SDL_KEYDOWN:
        if (sdl::table_key(e.key, game, prompt)) {
          sdl::show_title(screen.window, game);
          repaint = true;  // the prompt drew over the window
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          repaint = true;
        break;
      case SDL_RENDER_DEVICE_RESET:  // the textures went with the device
        SDL_DestroyTexture(screen.texture);
        screen.texture = make_texture(screen.renderer);
        screen.make_banner_texture();
        repaint = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        repaint = true;
        break;
      default:
        break;
    }
  };

  const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
  const Uint64 frame_ticks = ticks_per_second / frames_per_second;
  Uint64 last_frame = SDL_GetPerformanceCounter() - frame_ticks;
  bool first_frame = true;  // start-up drew nothing yet
  while (running) {
    SDL_Event e;
    const bool waiting = !first_frame && presses.empty() && game.idle();
    if (waiting) {
      if (repaint) {
        screen.show(game.canvas());
        repaint = false;
      }
      // Nothing moves without a press: sleep until something happens.
      if (SDL_WaitEvent(&e))
        handle(e);
      else
        SDL_Delay(10);  // a failing wait must not spin
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (!running) break;
    if (waiting && presses.empty()) continue;

    // Vsync paces the frames; this holds them to 60 a second where it is off.
    const Uint64 since = SDL_GetPerformanceCounter() - last_frame;
    if (since < frame_ticks)
      SDL_Delay(static_cast<Uint32>((frame_ticks - since) * 1000 / ticks_per_second));
    last_frame = SDL_GetPerformanceCounter();

    sdl::QueuedPress press;
    if (!presses.empty()) {
      press = presses.front();
      presses.pop_front();
    }
    sdl::frame_with(game, press);
    sdl::show_title(screen.window, game);
    screen.show(game.canvas());
    repaint = false;
    first_frame = false;
  }

  SDL_DestroyTexture(screen.texture);
  if (screen.banner) SDL_DestroyTexture(screen.banner);
  SDL_DestroyRenderer(screen.renderer);
  SDL_DestroyWindow(screen.window);
  SDL_Quit();
  return 0;
}
