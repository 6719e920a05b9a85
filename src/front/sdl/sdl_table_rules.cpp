/*
 * Hands key presses on to the shared table keys, and reads Shift and Ctrl from SDL's state at the
 * moment of asking.
 */
#include "front/sdl/sdl_table_rules.hpp"

#include "front/common/held_frame.hpp"
#include "front/common/table_keys.hpp"

namespace rollbook::sdl {

std::optional<RollMode> held_mode() {
  const SDL_Keymod mod = SDL_GetModState();
  return held_mode_of(mod & KMOD_SHIFT, mod & KMOD_CTRL);
}

bool plain_key(const SDL_KeyboardEvent& key) {
  // Auto-repeat is refused too, so a held key counts once.
  return !key.repeat && !(key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
}

bool table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt) {
  return plain_key(key) && rollbook::table_key(key.keysym.sym, g, prompt);
}

}  // namespace rollbook::sdl
