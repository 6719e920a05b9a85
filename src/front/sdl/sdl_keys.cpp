/*
 * Turns SDL key events, the modifiers held and the clipboard into the plain values the shared
 * window code takes, keeping no state between calls.
 */
#include "front/sdl/sdl_keys.hpp"

#include <utility>

#include "front/common/held_frame.hpp"

namespace rollbook::sdl {

namespace {

constexpr std::pair<SDL_Keycode, int> named_keys[] = {
    {SDLK_KP_ENTER, key_enter}, {SDLK_LEFT, key_left}, {SDLK_RIGHT, key_right},
    {SDLK_UP, key_up},          {SDLK_DOWN, key_down},
};

}  // namespace

KeyPress key_of(const SDL_KeyboardEvent& k) {
  const Uint16 mod = k.keysym.mod;
  KeyPress p{k.keysym.sym,          (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0,
             (mod & KMOD_ALT) != 0, (mod & KMOD_GUI) != 0,   k.repeat != 0};
  // Keypad Enter becomes key_enter here, while an unlisted key such as A keeps SDL's code, 97.
  for (const auto& [code, key] : named_keys)
    if (code == k.keysym.sym) p.key = key;
  return p;
}

std::optional<RollMode> held_mode() {
  // Read live, not from an event, because SDL's mouse and finger events carry no modifiers.
  const SDL_Keymod mod = SDL_GetModState();
  return held_mode_of(mod & KMOD_SHIFT, mod & KMOD_CTRL);
}

bool SdlClipboard::copy(const std::string& text, std::string& why) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  why = SDL_GetError();
  return false;
}

std::optional<std::string> SdlClipboard::paste() {
  char* text = SDL_GetClipboardText();  // "" when there is none
  if (!text) return std::nullopt;
  std::string out(text);
  SDL_free(text);
  // Null and empty text both come back as nullopt.
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace rollbook::sdl
