#include "front/sdl/sdl_prompt.hpp"

#include "app/front_end.hpp"

namespace rollbook::sdl {

namespace {

using Key = PromptSession::Key;

constexpr struct {
  SDL_Keycode code;
  Key key;
} plain_keys[] = {
    {SDLK_RETURN, Key::enter},   {SDLK_KP_ENTER, Key::enter},      {SDLK_ESCAPE, Key::escape},
    {SDLK_AC_BACK, Key::escape}, {SDLK_BACKSPACE, Key::backspace}, {SDLK_DELETE, Key::erase},
    {SDLK_LEFT, Key::left},      {SDLK_RIGHT, Key::right},         {SDLK_HOME, Key::home},
    {SDLK_END, Key::end},
};

void take_key(PromptSession& s, const SDL_KeyboardEvent& k, std::int64_t now) {
  const SDL_Keycode key = k.keysym.sym;
  const bool ctrl = k.keysym.mod & (KMOD_CTRL | KMOD_GUI);
  for (const auto& p : plain_keys)
    if (p.code == key) return s.key(p.key, now);
  if ((key == SDLK_v && ctrl) || (key == SDLK_INSERT && (k.keysym.mod & KMOD_SHIFT)) ||
      key == SDLK_PASTE) {
    // Kept as it is, newlines too: the game takes any text.
    if (char* clip = SDL_GetClipboardText()) {
      s.type(clip, now);
      SDL_free(clip);
    }
  } else if (key == SDLK_a && ctrl) {
    s.key(Key::select_all, now);
  }
}

// One event; true when it was a quit.
bool take(PromptSession& s, const Screen& screen, SDL_Event& e) {
  const auto now = static_cast<std::int64_t>(SDL_GetTicks64());
  Pointer press;
  switch (e.type) {
    case SDL_QUIT:
      s.end();
      return true;
    case SDL_TEXTINPUT:
      s.type(e.text.text, now);
      break;
    case SDL_KEYDOWN:
      take_key(s, e.key, now);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      if (screen.press_of(e, press) && press.left) s.press(press.x, press.y, now);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        // Closing the window cancels the prompt; the window's loop then
        // asks about unsaved changes as it always does.
        SDL_PushEvent(&e);
        s.end();
        break;
      }
      s.redraw();  // exposed or resized: show the prompt again
      break;
    default:
      break;
  }
  return false;
}

}  // namespace

std::string SdlPrompt::ask(std::string_view caption, std::string_view initial) {
  cancelled_ = true;
  if (!under_) return std::string(initial);
  PromptSession session(initial, static_cast<std::int64_t>(SDL_GetTicks64()));
  bool quit = false;
  SDL_Rect field = screen_.window_rect(prompt_field);
  SDL_SetTextInputRect(&field);
  // Text comes only as SDL_TEXTINPUT: input methods, dead keys and non-ASCII
  // characters arrive there with no key event of their own.
  SDL_StartTextInput();
  while (!session.done()) {
    if (const Canvas* c = session.picture(*under_, caption)) screen_.show(*c);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, session.wait_ms(static_cast<std::int64_t>(SDL_GetTicks64()))))
      quit = take(session, screen_, e) || quit;
    session.tick(static_cast<std::int64_t>(SDL_GetTicks64()));
  }
  SDL_StopTextInput();
  if (quit) {
    // Hand the quit on so the window's loop ends once this frame is done.
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }
  cancelled_ = !session.answer();
  return session.answer() ? *session.answer() : std::string(initial);
}

}  // namespace rollbook::sdl
