// The keys of a window that draws the canvas itself, for any front end with
// a keyboard:
// - Ctrl+Z takes the Undo the notice offers; H shows and hides the History;
//   over it, Up and Down choose an entry, C copies it (with the profile's
//   name and its time), Delete hides it and asks in the notice whether to
//   clear it (Undo brings it back), and Escape hides it;
// - the table's keys (front/common/table_keys.hpp);
// - S turns "Save automatically" on and off;
// - Tab and Shift+Tab move the focus ring in reading order, the arrows to
//   the nearest control that way, Enter or Space press its centre (or choose
//   the notice's answer it stands on), Escape backs out of an overlay.
#pragma once

#include <optional>
#include <string>

#include "front/common/asking_prompt.hpp"
#include "front/common/table_keys.hpp"
#include "front/common/window_view.hpp"

namespace rollbook {

// A key: its character (lower-case letters, digits, Tab 9, Enter 13, Escape
// 27, Space 32, Delete 127, as SDL's key codes and a terminal's bytes give them) or one
// of the named keys below, with what was held.
enum : int { key_tab = 9, key_enter = 13, key_space = 32, key_delete = 127 };
enum : int { key_left = -1, key_right = -2, key_up = -3, key_down = -4 };
struct KeyPress {
  int key = 0;
  bool shift = false, ctrl = false, alt = false, gui = false;
  bool repeat = false;  // held down long enough to repeat
};

// The system's clipboard.
struct Clipboard {
  virtual ~Clipboard() = default;
  // True when the text went there; else `why` says why not.
  virtual bool copy(const std::string& text, std::string& why) = 0;
  // The text it holds; none where this one cannot be read.
  virtual std::optional<std::string> paste() { return std::nullopt; }
};

// What the window does with a key pressed on it; `held` is the choice the
// keys held give a press (front/common/held_frame.hpp).
Act window_key(WindowView& view, GameFace& face, const KeyPress& k, AskingPrompt& prompt,
               Clipboard& clipboard, std::optional<RollMode> held, PressQueue& presses);

}  // namespace rollbook
