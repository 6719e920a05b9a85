#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "dice/wordwrap.hpp"

namespace rollbook {
namespace {

struct WordWrap : testing::Test {
  WordWrap() : painter(canvas) { painter.set_font(FontId::font_pixel_32); }
  std::string wrap(std::string_view text, int width, bool hard = true) {
    return script_string_wordwrap_width(painter, text, width, 0.0, hard);
  }
  std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string line; std::getline(in, line, '#');) out.push_back(line);
    if (!s.empty() && s.back() == '#') out.emplace_back();
    return out;
  }
  int width(std::string_view s) { return painter.text_width(s); }

  Canvas canvas;
  Painter painter;
};

TEST_F(WordWrap, ATextThatFitsComesBackUnchanged) {
  EXPECT_EQ(wrap("6+4+2", 205), "6+4+2");
  EXPECT_EQ(wrap("", 205), "");
}

TEST_F(WordWrap, FortyTwoDigitValuesSplitJustBeforeTheFirstCharacterTooWide) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i ? "+" : "") + std::to_string(40 - i % 31);
  const std::string out = wrap(text, 205);
  const auto ls = lines(out);
  ASSERT_GT(ls.size(), 2u);
  std::string joined;
  for (std::size_t i = 0; i < ls.size(); ++i) {
    joined += ls[i];
    EXPECT_LE(width(ls[i]), 205) << ls[i];
    if (i + 1 < ls.size()) {
      EXPECT_GT(width(ls[i] + ls[i + 1].substr(0, 1)), 205) << ls[i];
    }
  }
  EXPECT_EQ(joined, text);  // nothing lost or added but the breaks
}

TEST_F(WordWrap, ALineEndsAfterItsLastBlankWhichStaysOnIt) {
  // "aaaa bbbb" where the whole does not fit but "aaaa " does.
  const int w = width("aaaa bb");
  EXPECT_EQ(wrap("aaaa bbbb", w), "aaaa #bbbb");
}

TEST_F(WordWrap, WithoutHardBreakALineWithNoBlankRunsOn) {
  EXPECT_EQ(wrap("1234567890123456789012345", 100, false), "1234567890123456789012345");
  // Digits are 12 pixels apart at this size: eight (94 pixels) fit in 100, nine do not.
  ASSERT_EQ(width("12345678"), 94);
  EXPECT_EQ(wrap("1234567890123456789012345", 100, true), "12345678#90123456#78901234#5");
}

TEST_F(WordWrap, TheTwentysTrailingBlankCanStandAloneOnTheLastLine) {
  // Values that exactly fill the width, then the 20-faced die's one blank.
  std::string values = "20+20+20+20+20";
  while (width(values + "+20") <= 205) values += "+20";
  ASSERT_LE(width(values), 205);
  EXPECT_EQ(wrap(values + " ", 205), values + "# ");
}

TEST_F(WordWrap, ATextSeparatorIsUsedAsItIs) {
  const int w = width("aaaa bb");
  EXPECT_EQ(script_string_wordwrap_width(painter, "aaaa bbbb", w, std::string("<br>"), true),
            "aaaa <br>bbbb");
}

TEST_F(WordWrap, MeasuresInTheFontSetAtTheTime) {
  std::string values = "1+2+3+4+5+6+7+8+9+10+11+12";
  painter.set_font(FontId::font_pixel_8);
  EXPECT_EQ(wrap(values, 205), values);
  painter.set_font(FontId::font_pixel_64);
  EXPECT_EQ(wrap(values, 205), "1+2+3+4+#5+6+7+8+#9+10+11+#12");
}

TEST_F(WordWrap, CountsCharactersNotBytes) {
  // Each "é" is two bytes but one character: the break never falls inside one.
  const std::string text = "éééééééééééééééééééééééé";
  const std::string out = wrap(text, 60);
  for (const std::string& line : lines(out)) {
    EXPECT_EQ(line.size() % 2, 0u);
    EXPECT_LE(width(line), 60);
  }
}

TEST_F(WordWrap, AWidthNarrowerThanOneCharacterStillEnds) {
  // Every character is too wide alone; the first is measured alone once, and
  // gets an empty line before it, the later ones never are.
  EXPECT_EQ(wrap("123", 1), "#1#2#3");
  EXPECT_EQ(wrap("123", 1, false), "123");
}

}  // namespace
}  // namespace rollbook
