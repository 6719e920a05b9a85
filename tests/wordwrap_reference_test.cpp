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
#include "support/stepwise_wrap.hpp"

namespace rollbook {
namespace {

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
