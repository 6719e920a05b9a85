/*
 * Turns the built-in glyph design into scaled masks and row runs, with one Font object per FontId.
 * The constructor only points each slot at its design; glyph() calls bake_into when a slot is
 * first used, which fills a mutable cache in a const object. The replacement glyph is baked up
 * front, so glyph() has an answer for every code point.
 */
#include "draw/font.hpp"

#include <cstddef>

namespace rollbook {

// Generated from assets/fonts/pixel_font.txt.
extern const DesignGlyph kPixelFontGlyphs[];
extern const std::size_t kPixelFontGlyphCount;
extern const DesignGlyph kPixelFontBoldForms[];
extern const std::size_t kPixelFontBoldFormCount;

namespace {

BakedGlyph bake(const DesignGlyph& d, int scale, bool bold) {
  BakedGlyph b;
  const int design_w = d.width + (bold ? 1 : 0);
  b.ink_w = design_w * scale;
  // Even a zero-width design advances by one blank column, so an advance of 0 can mean not baked
  // yet.
  b.advance = (design_w + 1) * scale;
  const int h = Font::design_rows * scale;
  b.mask.assign(static_cast<std::size_t>(b.ink_w) * h, 0);
  for (int r = 0; r < Font::design_rows; ++r) {
    unsigned bits = d.rows[r];
    // Bit c is column c, so the shift spreads ink one column right: 0x11 becomes 0x33.
    if (bold) bits |= bits << 1;
    for (int c = 0; c < design_w; ++c) {
      if (!(bits & (1u << c))) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          b.mask[static_cast<std::size_t>(r * scale + dy) * b.ink_w + c * scale + dx] = 1;
    }
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &b.mask[static_cast<std::size_t>(y) * b.ink_w];
    for (int x = 0; x < b.ink_w;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < b.ink_w && row[end + 1]) ++end;
      b.spans.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                         static_cast<std::int16_t>(end)});
      x = end + 1;
    }
  }
  return b;
}

}  // namespace

std::span<const DesignGlyph> font_design() { return {kPixelFontGlyphs, kPixelFontGlyphCount}; }

std::span<const DesignGlyph> font_bold_forms() {
  return {kPixelFontBoldForms, kPixelFontBoldFormCount};
}

Font::Font(int scale, bool bold) : scale_(scale), bold_(bold) {
  for (const DesignGlyph& d : font_design()) {
    if (slot(d.cp) < slots) {
      design_[slot(d.cp)] = {&d, bold};
    } else if (d.cp == U'\uFFFD') {
      replacement_ = bake(d, scale, bold);
    }
  }
  // Where thickening would close a gap, the design draws the bold form itself.
  if (bold) {
    // Must run after the plain designs, whose slots it overrides.
    for (const DesignGlyph& d : font_bold_forms())
      if (slot(d.cp) < slots) design_[slot(d.cp)] = {&d, false};
  }
  if (replacement_.advance == 0) {  // a design without one still draws something visible
    DesignGlyph box;
    box.width = 5;
    for (int r = 2; r <= 8; ++r) box.rows[r] = (r == 2 || r == 8) ? 0x1F : 0x11;
    replacement_ = bake(box, scale, bold);
  }
}

void Font::bake_into(std::size_t at) const {
  const Design& d = design_[at];
  glyphs_[at] = bake(*d.glyph, scale_, d.thicken);
}

int Font::line_width(std::u32string_view line) const {
  int w = 0;
  for (char32_t cp : line) w += glyph(cp).advance;
  // Two glyphs 5 wide at scale 2 give 12 + 12 - 2 = 22; an empty line stays 0 instead of going
  // negative.
  return w > 0 ? w - spacing() : 0;
}

const Font& Font::get(FontId id) {
  // One design at three scales; font_pixel_16 is font_pixel_8 in bold.
  static const Font fonts[] = {Font(1, false), Font(1, true), Font(2, false), Font(4, false)};
  // The array must keep the order of the FontId values, which index it.
  return fonts[static_cast<int>(id)];
}

}  // namespace rollbook
