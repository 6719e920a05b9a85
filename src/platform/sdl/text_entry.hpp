// The in-window text prompt without its window: the text being edited with
// its caret, and how the prompt looks over the game. No SDL here, so both
// are tested headless.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "draw/art.hpp"
#include "draw/canvas.hpp"

namespace rollbook {

// UTF-8 text and a caret counted in code points, so editing never splits a
// character.
class TextEntry {
 public:
  // The caret starts at the end, where typing usually goes on.
  explicit TextEntry(std::string_view initial = {});

  // Invalid UTF-8 comes in as U+FFFD, one per bad byte. Each edit or move
  // returns whether anything changed, so the prompt redraws only then.
  bool insert(std::string_view utf8);
  bool backspace();  // the code point before the caret
  bool erase();      // the code point after the caret
  bool left();
  bool right();
  bool home();
  bool end();

  std::string text() const;
  const std::u32string& code_points() const { return cps_; }
  std::size_t caret() const { return caret_; }

 private:
  std::u32string cps_;
  std::size_t caret_ = 0;
};

// Where the prompt sits, in canvas pixels, inclusive. The upper half of the
// canvas, so an on-screen keyboard rising from the bottom leaves it visible.
inline constexpr Box prompt_panel{8, 48, 247, 191};
inline constexpr Box prompt_caption{16, 56, 239, 79};
inline constexpr Box prompt_field{16, 84, 239, 119};
inline constexpr Box prompt_ok{16, 132, 123, 179};
inline constexpr Box prompt_cancel{132, 132, 239, 179};

enum class PromptButton { none, ok, cancel };

// Which button a press at (x, y) lands on; every edge belongs to its button.
PromptButton prompt_button_at(int x, int y);

// Draws the prompt. It keeps how far the field is scrolled, so moving the
// caret inside a long text does not make the view jump.
class PromptView {
 public:
  // The game's picture dimmed, the panel with the caption, the field with
  // the text and (when caret_on) the caret, and the two buttons.
  const Canvas& draw(const Canvas& under, std::string_view caption, const TextEntry& entry,
                     bool caret_on);
  const Canvas& picture() const { return art_.picture; }

  // The first code point shown in the field.
  std::size_t first_shown() const { return first_; }

 private:
  void scroll_to(const TextEntry& entry);

  RoomArt art_;
  std::size_t first_ = 0;
};

}  // namespace rollbook
