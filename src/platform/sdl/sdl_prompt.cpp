#include "platform/sdl/sdl_prompt.hpp"

#include <cmath>
#include <optional>

#include "platform/text_entry.hpp"

namespace rollbook::sdl {

namespace {

constexpr Uint64 blink_ms = 500;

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

void Screen::show(const Canvas& canvas) {
  SDL_UpdateTexture(texture, nullptr, canvas.data(), Canvas::width * 4);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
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

SDL_Rect Screen::window_rect(int x1, int y1, int x2, int y2) const {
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
  return SDL_Rect{wx(x1), wy(y1), wx(x2 + 1) - wx(x1), wy(y2 + 1) - wy(y1)};
}

std::string SdlPrompt::ask(std::string_view caption, std::string_view initial) {
  if (!under_) return std::string(initial);

  TextEntry entry(initial);
  PromptView view;
  std::optional<std::string> answer;
  bool done = false;
  bool quit = false;
  bool caret_on = true;
  bool dirty = true;
  Uint64 blink_at = SDL_GetTicks64() + blink_ms;

  SDL_Rect field =
      screen_.window_rect(prompt_field.x1, prompt_field.y1, prompt_field.x2, prompt_field.y2);
  SDL_SetTextInputRect(&field);
  // Text comes only as SDL_TEXTINPUT: input methods, dead keys and non-ASCII
  // characters arrive there with no key event of their own.
  SDL_StartTextInput();

  while (!done) {
    if (dirty) {
      screen_.show(view.draw(*under_, caption, entry, caret_on));
      dirty = false;
    }
    const Uint64 now = SDL_GetTicks64();
    const int wait = now >= blink_at ? 0 : static_cast<int>(blink_at - now);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait)) {
      bool edited = false;
      Pointer press;
      switch (e.type) {
        case SDL_QUIT:
          quit = done = true;
          break;
        case SDL_TEXTINPUT:
          edited = entry.insert(e.text.text);
          break;
        case SDL_KEYDOWN: {
          const SDL_Keycode key = e.key.keysym.sym;
          const Uint16 mod = e.key.keysym.mod;
          const bool paste = (key == SDLK_v && (mod & (KMOD_CTRL | KMOD_GUI))) ||
                             (key == SDLK_INSERT && (mod & KMOD_SHIFT)) || key == SDLK_PASTE;
          if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            answer = entry.text();
            done = true;
          } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            done = true;
          } else if (paste) {
            // Kept as it is, newlines too: the game takes any text.
            if (char* clip = SDL_GetClipboardText()) {
              edited = entry.insert(clip);
              SDL_free(clip);
            }
          } else if (key == SDLK_BACKSPACE) {
            edited = entry.backspace();
          } else if (key == SDLK_DELETE) {
            edited = entry.erase();
          } else if (key == SDLK_LEFT) {
            edited = entry.left();
          } else if (key == SDLK_RIGHT) {
            edited = entry.right();
          } else if (key == SDLK_HOME) {
            edited = entry.home();
          } else if (key == SDLK_END) {
            edited = entry.end();
          }
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
          if (screen_.press_of(e, press) && press.left) {
            const PromptButton b = prompt_button_at(press.x, press.y);
            if (b == PromptButton::ok) answer = entry.text();
            done = b != PromptButton::none;
          }
          break;
        case SDL_WINDOWEVENT:
          dirty = true;  // exposed or resized: show the prompt again
          break;
        default:
          break;
      }
      if (edited) {
        // The caret stays lit while the user is typing or moving it.
        caret_on = dirty = true;
        blink_at = SDL_GetTicks64() + blink_ms;
      }
    }
    if (SDL_GetTicks64() >= blink_at) {
      caret_on = !caret_on;
      dirty = true;
      blink_at = SDL_GetTicks64() + blink_ms;
    }
  }

  SDL_StopTextInput();
  if (quit) {
    // Hand the quit on so the window's loop ends once this frame is done.
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }
  return answer ? *answer : std::string(initial);
}

}  // namespace rollbook::sdl
