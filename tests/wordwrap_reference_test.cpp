// The word wrap against the routine as its steps are written, measured with
// the painter at every step: the same result for texts of blanks, "#",
// digits, wide and multi-byte characters, at every font, for widths from
// too narrow for one character to wider than the text, with and without
// hard breaks.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dice/wordwrap.hpp"
#include "draw/utf8.hpp"

namespace rollbook {
namespace {

std::string stepwise_wrap(const Painter& painter, std::string_view text, int width,
                          const std::string& sep, bool hard_break) {
  const std::u32string all = decode_utf8(text);
  std::u32string rest = all;
  std::string result;
  std::size_t p = 1, s = 0;
  while (p <= rest.size()) {
    if (painter.text_width(encode_utf8(rest.substr(0, p))) > width) {
      if (s > 0) {
        result += encode_utf8(rest.substr(0, s)) + sep;
        rest = rest.substr(s);
        p = 1;
        s = 0;
      } else if (hard_break) {
        result += encode_utf8(rest.substr(0, p - 1)) + sep;
        rest = rest.substr(p - 1);
        p = 1;
        s = 0;
      }
    }
    if (p <= rest.size() && rest[p - 1] == U' ') s = p;
    ++p;
  }
  if (!rest.empty()) result += encode_utf8(rest);
  return result;
}

TEST(WordWrapReference, SameResultAsTheRoutineStepByStep) {
  const char* const pieces[] = {" ", "  ", "#", "##", "1",    "20", "+",
                                "W", "i",  "é", "龍", "\xFF", "ab"};
  std::mt19937 gen(15);
  Canvas canvas;
  Painter painter(canvas);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int n = static_cast<int>(gen() % 80);
    for (int i = 0; i < n; ++i) text += pieces[gen() % std::size(pieces)];
    painter.set_font(static_cast<FontId>(gen() % 4));
    const int width = static_cast<int>(gen() % 260) - 10;
    const bool hard = gen() & 1;
    const std::string sep = gen() & 1 ? std::string("#") : std::string("<br>");
    ASSERT_EQ(script_string_wordwrap_width(painter, text, width, sep, hard),
              stepwise_wrap(painter, text, width, sep, hard))
        << "text \"" << text << "\" width " << width << " hard " << hard;
  }
}

}  // namespace
}  // namespace rollbook
