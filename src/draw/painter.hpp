// The 2D drawing layer: shared drawing state (font, colour, alignment, alpha)
// over one canvas, as every draw handler sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/canvas.hpp"
#include "draw/font.hpp"

namespace rollbook {

inline constexpr Colour c_white = 0xFFFFFF;
inline constexpr Colour c_green = 0x00FF00;

enum HAlign { h_left = 0, h_centre = 1, h_right = 2 };
enum VAlign { v_top = 0, v_middle = 1 };

// One text as it was drawn, kept for tests and tools.
struct TextRecord {
  std::string text;
  int x = 0;
  int y = 0;
  FontId font = FontId::font_pixel_8;
  Colour colour = c_white;
  int halign = h_left;
  int valign = v_top;
  double alpha = 1.0;
};

class Painter {
 public:
  explicit Painter(Canvas& canvas) : canvas_(&canvas) {}

  void set_font(FontId f) { font_ = f; }
  void set_colour(Colour c) { colour_ = c; }
  void set_halign(int h) { halign_ = h; }
  void set_valign(int v) { valign_ = v; }
  void set_align(int h, int v) { halign_ = h, valign_ = v; }
  void set_alpha(double a) { alpha_ = a; }
  // Texts ink only inside the clip box until it is cleared.
  void set_clip(Box b) { clip_ = b; }
  void clear_clip() { clip_ = whole_canvas; }
  FontId font() const { return font_; }
  Colour colour() const { return colour_; }
  double alpha() const { return alpha_; }

  // "#" starts a new line; each line is aligned on x by itself, the block on y.
  void text(int x, int y, std::string_view s);
  // One line with "#" drawn as itself: a text the player wrote, as written.
  void line(int x, int y, std::string_view s);
  // Width in the current font: the widest line.
  int text_width(std::string_view s) const;
  int text_height(std::string_view s) const;
  // Filled rectangle in the current colour and alpha.
  void rect(Box b);
  void sprite(const Sprite& sprite, int frame, int x, int y);

  Canvas& canvas() { return *canvas_; }
  const std::vector<TextRecord>& texts() const { return texts_; }
  void clear_texts() { texts_.clear(); }

 private:
  void draw_lines(int x, int y, const std::vector<std::u32string>& lines);

  Canvas* canvas_;
  FontId font_ = FontId::font_pixel_8;
  Colour colour_ = c_white;
  int halign_ = h_left;
  int valign_ = v_top;
  double alpha_ = 1.0;
  static constexpr Box whole_canvas{0, 0, Canvas::width - 1, Canvas::height - 1};
  Box clip_ = whole_canvas;
  std::vector<TextRecord> texts_;
};

}  // namespace rollbook
