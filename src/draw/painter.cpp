/*
 * Lays out text from the current font, alignment and alpha, and hands each glyph's runs to the
 * canvas. text and line differ only in how they split the string; both record it first and then
 * share draw_lines. rect and sprite go straight to the canvas and do not use the clip box.
 */
#include "draw/painter.hpp"

#include <algorithm>
#include <cmath>

#include "draw/utf8.hpp"

namespace rollbook {

namespace {

// Splits a text into lines of code points at each "#".
std::vector<std::u32string> lines_of(std::string_view s) {
  // Starts with one line, so an empty text still has a line's height and a trailing "#" adds an
  // empty line.
  std::vector<std::u32string> lines(1);
  for (std::size_t i = 0; i < s.size();) {
    const char32_t cp = next_code_point(s, i);
    if (cp == U'#') {
      lines.emplace_back();
    } else {
      lines.back() += cp;
    }
  }
  return lines;
}

}  // namespace

int Painter::text_width(std::string_view s) const {
  const Font& f = Font::get(font_);
  int w = 0;
  for (const auto& line : lines_of(s)) w = std::max(w, f.line_width(line));
  return w;
}

int Painter::text_height(std::string_view s) const {
  return static_cast<int>(lines_of(s).size()) * Font::get(font_).line_height();
}

void Painter::text(int x, int y, std::string_view s) {
  // Recorded even if alpha or the clip box then leaves nothing to see.
  texts_.push_back({std::string(s), x, y, font_, colour_, halign_, valign_, alpha_});
  draw_lines(x, y, lines_of(s));
}

void Painter::line(int x, int y, std::string_view s) {
  texts_.push_back({std::string(s), x, y, font_, colour_, halign_, valign_, alpha_});
  std::vector<std::u32string> one(1);
  for (std::size_t i = 0; i < s.size();) one[0] += next_code_point(s, i);
  draw_lines(x, y, one);
}

void Painter::draw_lines(int x, int y, const std::vector<std::u32string>& lines) {
  const Font& f = Font::get(font_);
  const int block_h = static_cast<int>(lines.size()) * f.line_height();
  // Two lines at scale 1 are 22 pixels tall, so v_middle puts the top at y - 11.
  int top = valign_ == v_middle ? y - block_h / 2 : y;
  const int a256 = Canvas::alpha256(alpha_);
  if (a256 <= 0) return;
  for (const auto& line : lines) {
    const int w = f.line_width(line);
    int left = x;
    if (halign_ == h_centre) left = x - w / 2;
    if (halign_ == h_right) left = x - w;
    for (char32_t cp : line) {
      const BakedGlyph& g = f.glyph(cp);
      // Later glyphs lie further right, so the rest of the line is out of sight too; spans clips
      // the left side.
      if (left > clip_.x2 || left >= Canvas::width) break;
      canvas_->spans(left, top, g.spans.data(), g.spans.size(), colour_, a256, clip_);
      left += g.advance;
    }
    top += f.line_height();
  }
}

void Painter::rect(Box b) { canvas_->fill(b, colour_, std::clamp(alpha_, 0.0, 1.0)); }

void Painter::sprite(const Sprite& sprite, int frame, int x, int y) {
  if (frame < 0 || frame >= static_cast<int>(sprite.frames.size())) return;
  const double ga = std::clamp(alpha_, 0.0, 1.0);
  for (const SpriteRect& r : sprite.frames[static_cast<std::size_t>(frame)])
    canvas_->fill({x + r.x1, y + r.y1, x + r.x2, y + r.y2}, r.colour, r.alpha * ga);
}

}  // namespace rollbook
