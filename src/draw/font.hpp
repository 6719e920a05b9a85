// The four pixel fonts: one glyph design (assets/fonts/pixel_font.txt, built
// into the program) at three sizes, 8, 32 and 64 (scales 1, 2 and 4), and
// font_pixel_16, which is font_pixel_8 in bold: each glyph thickened by a
// column, or where that would close its gaps, a bold form of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "draw/canvas.hpp"

namespace rollbook {

enum class FontId { font_pixel_8, font_pixel_16, font_pixel_32, font_pixel_64 };

// A glyph baked for one size: a coverage mask of ink_w x cell_h bytes (0 or 1).
struct BakedGlyph {
  int ink_w = 0;
  int advance = 0;
  std::vector<std::uint8_t> mask;
  std::vector<InkSpan> spans;  // the same ink as row runs, which draw faster
};

struct DesignGlyph;

class Font {
 public:
  static constexpr int design_rows = 11;  // accents 0-1, capitals 2-8, descenders 9-10

  // Glyphs for printable ASCII and Latin-1 and the few marks a roll's line
  // uses; anything else gets the replacement glyph. A glyph is baked the
  // first time it is drawn: a start-up draws few of them.
  const BakedGlyph& glyph(char32_t cp) const {
    const std::size_t at = slot(cp);
    if (at < slots && design_[at].glyph) {
      if (glyphs_[at].advance == 0) bake_into(at);
      return glyphs_[at];
    }
    return replacement_;
  }
  // Beyond Latin-1: "…", "→", "✓" and "✗", each in a slot after the 256.
  static constexpr char32_t marks[] = {U'\u2026', U'\u2192', U'\u2713', U'\u2717'};
  static constexpr std::size_t latin1 = 256, slots = latin1 + std::size(marks);
  static std::size_t slot(char32_t cp) {
    if (cp < latin1) return cp;
    for (std::size_t i = 0; i < std::size(marks); ++i)
      if (marks[i] == cp) return latin1 + i;
    return slots;
  }
  int line_height() const { return design_rows * scale_; }
  int spacing() const { return scale_; }  // the blank column after every glyph
  int scale() const { return scale_; }
  bool bold() const { return bold_; }

  // Width in pixels of one line (no "#" handling): advances less the last gap.
  int line_width(std::u32string_view line) const;

  static const Font& get(FontId id);

 private:
  Font(int scale, bool bold);
  void bake_into(std::size_t at) const;

  struct Design {
    const DesignGlyph* glyph = nullptr;
    bool thicken = false;  // bold by thickening, where the design has no bold form
  };

  int scale_;
  bool bold_;
  std::array<Design, slots> design_{};
  mutable std::array<BakedGlyph, slots> glyphs_{};
  BakedGlyph replacement_;
};

// The design as built into the program (cmake/embed_font.cmake); exposed
// for tests of the art.
struct DesignGlyph {
  char32_t cp = 0;
  int width = 0;
  std::array<std::uint8_t, Font::design_rows> rows{};  // bit c = column c
};
std::span<const DesignGlyph> font_design();
// The glyphs that font_pixel_16 draws as designed ("B+XXXX" blocks) instead of
// thickening the plain ones: already bold, one column wider than the plain.
std::span<const DesignGlyph> font_bold_forms();

}  // namespace rollbook
