// Every digit of every font reads as itself: no two digits, and no digit and
// the letters O and B, come closer than two dots of ink apart, at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "draw/font.hpp"

namespace rollbook {
namespace {

struct FontCase {
  FontId id;
  const char* name;
  int stroke_w, dot_h;  // a vertical stroke's width and a design row's height, in pixels
};

// How many pixels differ between two glyphs, the second moved dx pixels right.
int pixels_apart(const BakedGlyph& a, const BakedGlyph& b, int h, int dx) {
  const int x1 = std::min(0, dx), x2 = std::max(a.ink_w, b.ink_w + dx);
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = x1; x < x2; ++x) {
      const bool ia = x >= 0 && x < a.ink_w && a.mask[static_cast<std::size_t>(y * a.ink_w + x)];
      const int bx = x - dx;
      const bool ib = bx >= 0 && bx < b.ink_w && b.mask[static_cast<std::size_t>(y * b.ink_w + bx)];
      differ += ia != ib;
    }
  return differ;
}

class DigitShapes : public testing::TestWithParam<FontCase> {};

TEST_P(DigitShapes, DifferFromEachOtherAndFromOAndBByTwoStrokeWidths) {
  const FontCase& c = GetParam();
  const Font& f = Font::get(c.id);
  const int h = f.line_height();
  // Two dots: two pieces of stroke, each a stroke's width across.
  const int least = 2 * c.stroke_w * c.dot_h;
  const std::u32string digits = U"0123456789", others = U"0123456789OB";
  for (char32_t a : digits) {
    for (char32_t b : others) {
      if (b <= a && b <= U'9') continue;  // each pair once
      const BakedGlyph &ga = f.glyph(a), &gb = f.glyph(b);
      ASSERT_EQ(ga.mask.size(), static_cast<std::size_t>(ga.ink_w * h));
      // Wherever the second stands within a stroke's width of the first.
      int closest = INT32_MAX;
      for (int dx = -c.stroke_w; dx <= c.stroke_w; ++dx)
        closest = std::min(closest, pixels_apart(ga, gb, h, dx));
      EXPECT_GE(closest, least) << c.name << ": '" << static_cast<char>(a) << "' and '"
                                << static_cast<char>(b) << "' differ in " << closest << " pixels";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFont, DigitShapes,
                         testing::Values(FontCase{FontId::font_pixel_8, "font_pixel_8", 1, 1},
                                         FontCase{FontId::font_pixel_16, "font_pixel_16", 2, 1},
                                         FontCase{FontId::font_pixel_32, "font_pixel_32", 2, 2},
                                         FontCase{FontId::font_pixel_64, "font_pixel_64", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bold forms replace thickened glyphs one for one: one column wider than
// the plain glyph, so the digits still share one advance.
TEST(BoldForms, AreOneColumnWiderThanThePlainGlyphs) {
  ASSERT_FALSE(font_bold_forms().empty());
  for (const DesignGlyph& bold : font_bold_forms()) {
    const auto plain = std::find_if(font_design().begin(), font_design().end(),
                                    [&](const DesignGlyph& d) { return d.cp == bold.cp; });
    ASSERT_NE(plain, font_design().end()) << static_cast<std::uint32_t>(bold.cp);
    EXPECT_EQ(bold.width, plain->width + 1) << static_cast<std::uint32_t>(bold.cp);
    EXPECT_EQ(Font::get(FontId::font_pixel_16).glyph(bold.cp).advance,
              Font::get(FontId::font_pixel_8).glyph(bold.cp).advance + 1);
  }
}

}  // namespace
}  // namespace rollbook
