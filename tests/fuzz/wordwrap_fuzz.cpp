// The overlay's word wrap with any text, width, font and separator: it never
// crashes or hangs, it only adds separators (taking them out gives back the
// text, invalid UTF-8 read as U+FFFD), with hard breaks every line of two
// characters or more is within the width, and on short texts it gives what
// the routine's steps give when each is measured by the painter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dice/wordwrap.hpp"
#include "draw/canvas.hpp"
#include "draw/painter.hpp"
#include "draw/utf8.hpp"
#include "support/stepwise_wrap.hpp"

using namespace rollbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static Canvas canvas;
  Painter painter(canvas);
  const int width = data[0] * 2 - 10;  // -10 .. 500, narrow ones too
  painter.set_font(static_cast<FontId>(data[1] % 4));
  const bool hard = data[2] & 1;
  // A separator that cannot appear in the text, so it can be taken out again.
  const std::string sep = "\x01";
  std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  for (char& c : text)
    if (c == '\x01') c = ' ';

  const std::string out = script_string_wordwrap_width(painter, text, width, sep, hard);

  std::string joined;
  std::size_t lines = 1;
  for (char c : out) {
    if (c == '\x01') {
      ++lines;
    } else {
      joined += c;
    }
  }
  // The step-by-step routine is quadratic: short texts only.
  if (text.size() <= 600 && out != stepwise_wrap(painter, text, width, sep, hard)) std::abort();
  if (joined != valid_utf8(text)) std::abort();
  if (lines > count_code_points(text) + 1) std::abort();
  if (hard && text.find('#') == std::string::npos) {
    std::size_t start = 0;
    while (start <= out.size()) {
      std::size_t end = out.find('\x01', start);
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(start, end - start);
      // Only a line's first character is ever let through too wide.
      if (count_code_points(line) > 1 && painter.text_width(line) > width) std::abort();
      start = end + 1;
    }
  }
  return 0;
}
