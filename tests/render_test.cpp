// The renderer, the fonts and the art's sizing rules.
#include <gtest/gtest.h>

#include <set>

#include "dice/dice_art.hpp"
#include "dice/dice_controller.hpp"
#include "dice/wordwrap.hpp"
#include "draw/painter.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

// The columns and rows that hold ink of a colour.
Box ink_of(const Canvas& c, Colour colour) {
  // Starts inside out, so the first match sets all four edges. With no match x2 and y2 stay -1,
  // which is how callers test for "nothing drawn". Only exact matches count: a blended pixel is
  // not ink.
  Box b{Canvas::width, Canvas::height, -1, -1};
  for (int y = 0; y < Canvas::height; ++y)
    for (int x = 0; x < Canvas::width; ++x)
      if (c.at(x, y) == colour) {
        b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
      }
  return b;
}

// The insert fails on a code point seen before, which catches duplicates. The control codes 0x7F
// to 0x9F lie between the two ranges and are not required, but U+FFFD is, since lookups fall back
// on it.
TEST(Font, CoversPrintableAsciiAndLatin1WithOneGlyphEach) {
  std::set<char32_t> seen;
  for (const DesignGlyph& g : font_design()) {
    EXPECT_TRUE(seen.insert(g.cp).second)
        << "twice: " << std::hex << static_cast<std::uint32_t>(g.cp);
    EXPECT_GE(g.width, 1);
    EXPECT_LE(g.width, 7);
  }
  for (char32_t cp = 0x20; cp <= 0x7E; ++cp)
    EXPECT_TRUE(seen.count(cp)) << std::hex << static_cast<std::uint32_t>(cp);
  for (char32_t cp = 0xA0; cp <= 0xFF; ++cp)
    EXPECT_TRUE(seen.count(cp)) << std::hex << static_cast<std::uint32_t>(cp);
  EXPECT_TRUE(seen.count(U'\uFFFD'));
}

// The marks of a roll's line have glyphs of their own, in every font.
TEST(Font, TheRollMarksBeyondLatin1HaveTheirOwnGlyphs) {
  // glyph returns a reference, so comparing addresses tells whether a character has its own glyph
  // or got the replacement.
  for (FontId id : {FontId::font_pixel_8, FontId::font_pixel_16, FontId::font_pixel_32}) {
    const Font& f = Font::get(id);
    for (char32_t cp : {U'\u2026', U'\u2192', U'\u2713', U'\u2717'}) {
      EXPECT_NE(&f.glyph(cp), &f.glyph(U'\uFFFD')) << std::hex << static_cast<std::uint32_t>(cp);
      EXPECT_GT(f.glyph(cp).advance, 0);
    }
    EXPECT_NE(&f.glyph(U'\u2713'), &f.glyph(U'\u2717'));
  }
  // The heavy check mark U+2714 has no glyph and must not be taken for the similar U+2713.
  EXPECT_EQ(&Font::get(FontId::font_pixel_8).glyph(U'\u2714'),
            &Font::get(FontId::font_pixel_8).glyph(U'\uFFFD'));
}

TEST(Font, DigitsShareOneWidthSoNumbersLineUp) {
  const Font& f = Font::get(FontId::font_pixel_16);
  for (char32_t d = U'1'; d <= U'9'; ++d) EXPECT_EQ(f.glyph(d).advance, f.glyph(U'0').advance);
}

TEST(Font, AnythingElseGetsTheVisibleReplacementGlyph) {
  const Font& f = Font::get(FontId::font_pixel_8);
  const BakedGlyph& replacement = f.glyph(U'\uFFFD');
  // A control code, DEL, the last code before the Latin-1 range, a CJK character and one beyond 16
  // bits.
  for (char32_t cp :
       {char32_t{0x01}, char32_t{0x7F}, char32_t{0x9F}, char32_t{0x4E2D}, char32_t{0x1F3B2}}) {
    EXPECT_EQ(&f.glyph(cp), &replacement) << std::hex << static_cast<std::uint32_t>(cp);
  }
  Canvas c;
  Painter p(c);
  p.text(10, 10, "\xE4\xB8\xAD");  // one CJK character, drawn as the replacement
  // The three bytes are one UTF-8 character, so the width is one replacement glyph, not three.
  EXPECT_EQ(p.text_width("\xE4\xB8\xAD"), replacement.ink_w);
  EXPECT_NE(ink_of(c, c_white).x2, -1);
  // 0xFF can't occur in valid UTF-8, yet it still takes up one visible glyph.
  EXPECT_EQ(p.text_width("\xFF"), replacement.ink_w);  // a stray byte too
}

TEST(Font, TheFourSizesGrowInThatOrder) {
  int last = 0;
  for (FontId id : {FontId::font_pixel_8, FontId::font_pixel_16, FontId::font_pixel_32,
                    FontId::font_pixel_64}) {
    Canvas c;
    Painter p(c);
    p.set_font(id);
    const int w = p.text_width("D20");
    EXPECT_GT(w, last);
    last = w;
  }
}

// The columns are inclusive at both ends, as in Box.
struct AlignCase {
  int halign, valign;
  int ink_x1, ink_x2;  // relative to the anchor, for "H" drawn at (100, 50)
};

TEST(Painter, AlignsEachLineOnTheAnchorAndTheBlockVertically) {
  Canvas c;
  Painter p(c);
  p.set_font(FontId::font_pixel_32);
  const int w = p.text_width("H");
  const int lh = Font::get(FontId::font_pixel_32).line_height();
  // For a width of 10 the ink covers columns 100 to 109 when left aligned, 95 to 104 when centred
  // and 90 to 99 when right aligned. The anchor column itself stays empty in the last case.
  const AlignCase cases[] = {{h_left, v_top, 0, w - 1},
                             {h_centre, v_middle, -w / 2, w - 1 - w / 2},
                             {h_right, v_top, -w, -1}};
  for (const auto& k : cases) {
    // Ink left from the case before would widen the box that ink_of finds.
    c.clear(0);
    p.set_align(k.halign, k.valign);
    p.text(100, 50, "H");
    const Box ink = ink_of(c, c_white);
    EXPECT_EQ(ink.x1, 100 + k.ink_x1) << k.halign;
    EXPECT_EQ(ink.x2, 100 + k.ink_x2) << k.halign;
    const int top = k.valign == v_middle ? 50 - lh / 2 : 50;
    // Only bounds are checked vertically, because a letter needn't fill the whole line height.
    EXPECT_GE(ink.y1, top);
    EXPECT_LT(ink.y2, top + lh);
  }
}

TEST(Painter, AHashStartsANewLineAlignedByItself) {
  Canvas c;
  Painter p(c);
  p.set_font(FontId::font_pixel_16);
  p.set_align(h_right, v_top);
  // The width of a text is that of its widest line, here the second.
  EXPECT_EQ(p.text_width("ab#abcd"), p.text_width("abcd"));
  EXPECT_EQ(p.text_height("ab#abcd"), 2 * Font::get(FontId::font_pixel_16).line_height());
  p.text(200, 20, "ab#abcd");
  const Box ink = ink_of(c, c_white);
  EXPECT_EQ(ink.x2, 199);  // both lines end at the anchor
  EXPECT_EQ(ink.x1, 200 - p.text_width("abcd"));
}

TEST(Painter, RectanglesIncludeTheirEdgesAndBlendByAlpha) {
  Canvas c;
  c.clear(0x000000);
  Painter p(c);
  p.set_colour(c_white);
  // Columns 10 to 12 and rows 10 to 11, so three by two pixels.
  p.rect({10, 10, 12, 11});
  EXPECT_EQ(ink_of(c, c_white).x1, 10);
  EXPECT_EQ(ink_of(c, c_white).x2, 12);
  EXPECT_EQ(ink_of(c, c_white).y2, 11);
  p.set_alpha(0.5);
  p.rect({20, 20, 20, 20});
  const Colour half = c.at(20, 20);
  // Half of 255 falls between two whole numbers, hence the small tolerance.
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);
  p.set_alpha(0);
  p.rect({30, 30, 30, 30});
  EXPECT_EQ(c.at(30, 30), 0u);
  p.set_alpha(1);
  p.rect({-50, -50, 1000, 1000});  // clipped, not a crash
  EXPECT_EQ(c.at(255, 479), c_white);
}

// Every run length takes the same arithmetic, whether four pixels at a time
// or one: each channel (src * a + dst * (256 - a)) / 256, to the bit.
TEST(Canvas, BlendedRunsOfEveryLengthMatchTheFormulaPerChannel) {
  // Red rises from 0x3A to 0xD2 while green and blue fall, so a swapped channel or a sign slip
  // shows.
  const Colour under = 0x3A9CF1, over = 0xD2057E;
  // 255 is not full cover, as the divisor is 256: red gives (210 * 255 + 58) / 256 = 209, not 210.
  for (const int a : {1, 77, 128, 255})
    for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 13, Canvas::width}) {
      Canvas c;
      c.clear(under);
      // Short runs start at column 3, off a multiple of four; the full-width run has room only at
      // 0.
      const int x1 = n == Canvas::width ? 0 : 3;
      c.fill256({x1, 5, x1 + n - 1, 6}, over, a);
      Colour want = 0;
      for (int shift : {0, 8, 16}) {
        const std::uint32_t s = (over >> shift) & 0xFF, d = (under >> shift) & 0xFF;
        want |= ((s * a + d * (256 - a)) >> 8) << shift;
      }
      // The whole row is compared, so a run that spills past either end is caught.
      for (int x = 0; x < Canvas::width; ++x) {
        const bool inside = x >= x1 && x < x1 + n;
        ASSERT_EQ(c.at(x, 5), inside ? want : under) << "a " << a << " n " << n << " x " << x;
        ASSERT_EQ(c.at(x, 6), c.at(x, 5));
      }
      // The rows just above and below the rectangle must be untouched.
      ASSERT_EQ(c.at(x1, 4), under);
      ASSERT_EQ(c.at(x1, 7), under);
    }
}

TEST(Sprite, LayersBlendAsOnePictureUnderTheGlobalAlpha) {
  // A red square with a blue one over its middle: at alpha 0.5 the middle is
  // half blue over the canvas, with no red showing through.
  const Sprite s = make_sprite(10, 10, {{{0, 0, 9, 9, 0xFF0000}, {3, 3, 6, 6, 0x0000FF}}});
  Canvas c;
  c.clear(0x000000);
  Painter p(c);
  p.set_alpha(0.5);
  p.sprite(s, 0, 20, 30);
  // Canvas (25, 35) is (5, 5) in the picture, inside the blue layer's 3 to 6.
  EXPECT_EQ(c.at(25, 35), 0x00007Fu);  // 255 * 128 / 256, rounded down
  EXPECT_EQ(c.at(20, 30), 0x7F0000u);
  EXPECT_EQ(c.at(30, 30), 0x000000u);  // outside the picture
  p.sprite(s, 1, 0, 0);                // no such frame: nothing drawn
  EXPECT_EQ(c.at(0, 0), 0x000000u);
}

TEST(Sprite, ATranslucentLayerKeepsItsCoverage) {
  const Sprite s = make_sprite(4, 1, {{{0, 0, 1, 0, 0xFFFFFF, 0.5}}});
  Canvas c;
  c.clear(0x000000);
  Painter p(c);
  p.sprite(s, 0, 0, 0);
  // Coverage 0.5 counts as 128 of 256, so white over black gives 255 * 128 / 256 = 127, or 0x7F.
  // Columns 2 and 3 have no layer and let the canvas show.
  EXPECT_EQ(c.at(0, 0), 0x7F7F7Fu);
  EXPECT_EQ(c.at(2, 0), 0x000000u);
}

TEST(Art, EveryWordOfEveryScreenFitsItsBox) {
  headless::Harness h;
  for (int r = 0; r < room_count; ++r) {
    for (const ArtLabel& l : h.game().art(static_cast<Room>(r)).labels) {
      EXPECT_GE(l.ink.x1, l.box.x1) << l.text;
      EXPECT_LE(l.ink.x2, l.box.x2) << l.text;
      EXPECT_GE(l.ink.y1, l.box.y1) << l.text;
      EXPECT_LE(l.ink.y2, l.box.y2) << l.text;
    }
  }
}

TEST(Art, TheOverlaysEdgeCutsNoWordOfTheDiceScreen) {
  headless::Harness h;
  const int bottom = sprite_viewer().height;  // first row below the overlay
  // A label may lie wholly above the edge or wholly below it. One that straddles it would be cut
  // in half while the overlay is shown.
  for (const ArtLabel& l : h.game().art(Room::room_dice).labels)
    EXPECT_TRUE(l.ink.y2 < bottom || l.ink.y1 >= bottom) << l.text;
  for (const Box& caption : {custom_caption, amount_caption}) EXPECT_GE(caption.y1, bottom);
}

TEST(Art, TheDiceScreensLiveLabelsFitTheirControls) {
  Canvas c;
  Painter p(c);
  for (const DieButton& b : die_buttons) {
    const std::string label = "D" + std::to_string(b.faces);
    p.set_font(b.label.font);
    // Asks for eight spare pixels across the button, not just a bare fit.
    EXPECT_LE(p.text_width(label) + 8, b.rect.w()) << label;
    EXPECT_LE(Font::get(b.label.font).line_height(), b.rect.h()) << label;
  }
  p.set_font(FontId::font_pixel_64);
  EXPECT_LE(p.text_width("40D40"), Canvas::width);
  p.set_font(custom_die_label.font);
  EXPECT_LE(p.text_width("D40") + 4, custom_die.w());
  p.set_font(FontId::font_pixel_32);
  EXPECT_LE(p.text_width("D40") + 4, 80);  // the amount's box, 160 to 239
}

TEST(Art, TheOverlayWithFortyTwoDigitValuesFitsInsideTheCanvas) {
  headless::Harness h;
  h.state().diceamount = 40;
  // One queued value for each die, so every result has two digits and the list is as long as 40
  // dice of 20 faces can make it.
  for (int i = 0; i < 40; ++i) h.random.queue.push_back(99);  // clamped to the die: 20
  h.press(190, 290);                                          // D20
  const auto values = h.text_at(128, 190);
  ASSERT_TRUE(values);
  Canvas c;
  Painter p(c);
  p.set_font(FontId::font_pixel_32);
  // The text starts at row 190, so its height is added to that.
  EXPECT_LE(190 + p.text_height(values->text), Canvas::height);
  EXPECT_LE(p.text_width(values->text), 205);
  // The visible lines stay inside the overlay's own picture.
  std::string visible = values->text;
  while (!visible.empty() && (visible.back() == ' ' || visible.back() == '#')) visible.pop_back();
  // Each '#' adds a line to the measured height, so trailing ones would count as empty lines that
  // show nothing.
  EXPECT_LE(190 + p.text_height(visible), sprite_viewer().height);
}

}  // namespace
}  // namespace rollbook
