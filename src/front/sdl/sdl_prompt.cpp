#include "front/sdl/sdl_prompt.hpp"

#include <optional>

#include "front/common/text_entry.hpp"

namespace rollbook::sdl {

namespace {

constexpr Uint64 blink_ms = 500;

}  // namespace

std::string SdlPrompt::ask(std::string_view caption, std::string_view initial) {
  cancelled_ = true;
  if (!under_) return std::string(initial);

  // The default text starts selected: typing replaces it, a move keeps it.
  TextEntry entry(initial);
  PromptView view;
  std::optional<std::string> answer;
  bool done = false;
  bool quit = false;
  bool caret_on = true;
  bool dirty = true;
  Uint64 blink_at = SDL_GetTicks64() + blink_ms;

  SDL_Rect field = screen_.window_rect(prompt_field);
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
          } else if (key == SDLK_a && (mod & (KMOD_CTRL | KMOD_GUI))) {
            edited = entry.select_all();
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
            if (prompt_field_at(press.x, press.y)) {
              edited = entry.place_caret(view.boundary_at(entry, press.x));
              break;
            }
            const PromptButton b = prompt_button_at(press.x, press.y);
            if (b == PromptButton::ok) answer = entry.text();
            done = b != PromptButton::none;
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            // Closing the window cancels the prompt; the window's loop then
            // asks about unsaved changes as it always does.
            SDL_PushEvent(&e);
            done = true;
            break;
          }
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
  cancelled_ = !answer;
  return answer ? *answer : std::string(initial);
}

}  // namespace rollbook::sdl
