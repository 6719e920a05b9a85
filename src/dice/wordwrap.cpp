#include "dice/wordwrap.hpp"

#include <algorithm>

#include "draw/utf8.hpp"

namespace rollbook {

namespace {

// The painter's width of the first characters of the rest, grown by one
// character as the position moves on and started again when the rest
// moves: each character is added a few times at most, so the wrap is linear
// in the text. A "#" inside the text starts a new line when measured, and
// the widest line is the width, as the painter measures it.
class GrowingWidth {
 public:
  explicit GrowingWidth(const Font& font) : font_(font) {}

  void add(char32_t cp) {
    if (cp == U'#') {
      widest_ = std::max(widest_, finished(line_));
      line_ = 0;
    } else {
      line_ += font_.glyph(cp).advance;
    }
  }
  long long width() const { return std::max(widest_, finished(line_)); }
  void clear() { widest_ = line_ = 0; }

 private:
  // A line's advances less the blank column after its last glyph.
  long long finished(long long advances) const {
    return advances > 0 ? advances - font_.spacing() : 0;
  }

  const Font& font_;
  long long widest_ = 0, line_ = 0;
};

}  // namespace

// The routine's steps, with positions in the rest kept as byte offsets in
// the text: `at` is where character p starts, `blank_end` where the one
// after the last blank (s) starts. Pieces go out as valid UTF-8.
std::string script_string_wordwrap_width(const Painter& painter, std::string_view text, int width,
                                         const Separator& separator, bool hard_break) {
  const std::string sep =
      std::holds_alternative<double>(separator) ? "#" : std::get<std::string>(separator);
  GrowingWidth measured(Font::get(painter.font()));
  std::string result;
  result.reserve(text.size() + text.size() / 4 + sep.size());
  std::size_t rest = 0;  // where the rest starts
  std::size_t at = 0;
  std::size_t p = 1;
  std::size_t s = 0;  // the last blank seen in the rest, counting from 1; 0 for none
  std::size_t blank_end = 0;
  while (at < text.size()) {
    std::size_t after = at;
    char32_t cp = next_code_point(text, after);
    measured.add(cp);  // the first p characters of the rest
    if (measured.width() > width && (s > 0 || hard_break)) {
      const std::size_t cut = s > 0 ? blank_end : at;
      result += valid_utf8(text.substr(rest, cut - rest));
      result += sep;
      rest = after = cut;
      p = 1;
      s = 0;
      // The rest's first character, measured with the next one.
      measured.clear();
      cp = next_code_point(text, after);
      measured.add(cp);
    }
    if (cp == U' ') {
      s = p;
      blank_end = after;
    }
    ++p;
    at = after;
  }
  if (rest < text.size()) result += valid_utf8(text.substr(rest));
  return result;
}

}  // namespace rollbook
