// The desktop's keyboard as the window's keys take it
// (front/common/window_keys.hpp): SDL's key codes are the keys' characters
// where they have one; Shift held while pressing rolls that press's d20
// with advantage, Ctrl with disadvantage; C over the History copies to
// SDL's clipboard.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "front/common/window_keys.hpp"

namespace rollbook::sdl {

KeyPress key_of(const SDL_KeyboardEvent& k);

// The choice the keyboard's Shift or Ctrl holds now, if any.
std::optional<RollMode> held_mode();

struct SdlClipboard : Clipboard {
  bool copy(const std::string& text, std::string& why) override;
  std::optional<std::string> paste() override;
};

}  // namespace rollbook::sdl
