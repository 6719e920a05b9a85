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

// UTF-8 text, a caret and a selection counted in code points, so editing
// never splits a character. The selection runs from an anchor to the caret.
class TextEntry {
 public:
  // Opens with the whole text selected and the caret at its end: typing
  // replaces the text, a move or a click keeps it.
  explicit TextEntry(std::string_view initial = {});

  // Invalid UTF-8 comes in as U+FFFD, one per bad byte. Each edit or move
  // returns whether anything changed, so the prompt redraws only then.
  bool insert(std::string_view utf8);  // replaces the selection; "" changes nothing
  bool backspace();                    // the selection, else the code point before the caret
  bool erase();                        // the selection, else the code point after the caret
  // Moves end the selection: left and right to its start and end, home and end
  // to the text's.
  bool left();
  bool right();
  bool home();
  bool end();
  bool select_all();
  bool place_caret(std::size_t at);  // past the end means at the end

  std::string text() const;
  const std::u32string& code_points() const { return cps_; }
  std::size_t caret() const { return caret_; }
  bool has_selection() const { return anchor_ != caret_; }
  std::size_t selection_start() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }

 private:
  bool drop_selection();  // removes the selected code points
  bool move_to(std::size_t at);

  std::u32string cps_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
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
// Whether a press at (x, y) lands in the text field, edges included.
bool prompt_field_at(int x, int y);

// Draws the prompt. It keeps how far the field is scrolled, so moving the
// caret inside a long text does not make the view jump.
class PromptView {
 public:
  // The game's picture dimmed, the panel with the caption, the field with
  // the text on its selection's highlight and (when caret_on and nothing is
  // selected) the caret, and the two buttons.
  const Canvas& draw(const Canvas& under, std::string_view caption, const TextEntry& entry,
                     bool caret_on);
  const Canvas& picture() const { return art_.picture; }

  // The first code point shown in the field.
  std::size_t first_shown() const { return first_; }
  // The caret position (0 to the text's length) whose gap between glyphs lies
  // nearest to canvas column x, as the field was last drawn.
  std::size_t boundary_at(const TextEntry& entry, int x) const;

 private:
  void scroll_to(const TextEntry& entry);

  RoomArt art_;
  std::size_t first_ = 0;
};

}  // namespace rollbook
