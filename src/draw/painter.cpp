#include "draw/painter.hpp"

#include <algorithm>
#include <cmath>

#include "draw/utf8.hpp"

namespace rollbook {

namespace {

// One line of s from `from`: where it ends (at a "#" when lines break
// there, else at the end) and its width, its advances less the last gap.
struct Line {
  std::size_t end;
  int width;
};
Line measure(const Font& f, std::string_view s, std::size_t from, bool breaks) {
  int w = 0;
  std::size_t i = from;
  while (i < s.size()) {
    std::size_t next = i;
    const char32_t cp = next_code_point(s, next);
    if (breaks && cp == U'#') break;
    w += f.glyph(cp).advance;
    i = next;
  }
  return {i, w > 0 ? w - f.spacing() : 0};
}

int line_count(std::string_view s) {
  int n = 1;
  for (std::size_t i = 0; i < s.size();)
    if (next_code_point(s, i) == U'#') ++n;
  return n;
}

}  // namespace

int Painter::text_width(std::string_view s) const {
  const Font& f = Font::get(font_);
  int w = 0;
  for (std::size_t from = 0;;) {
    const Line line = measure(f, s, from, true);
    w = std::max(w, line.width);
    if (line.end >= s.size()) return w;
    from = line.end + 1;  // past the "#"
  }
}

int Painter::text_height(std::string_view s) const {
  return line_count(s) * Font::get(font_).line_height();
}

void Painter::text(int x, int y, std::string_view s) {
  record(s, x, y);
  draw(x, y, s, true);
}

void Painter::line(int x, int y, std::string_view s) {
  record(s, x, y);
  draw(x, y, s, false);
}

void Painter::record(std::string_view s, int x, int y) {
  if (texts_used_ == texts_.size()) texts_.emplace_back();
  TextRecord& r = texts_[texts_used_++];
  r.text.assign(s);
  r.x = x;
  r.y = y;
  r.font = font_;
  r.colour = colour_;
  r.halign = halign_;
  r.valign = valign_;
  r.alpha = alpha_;
}

void Painter::draw(int x, int y, std::string_view s, bool breaks) {
  const Font& f = Font::get(font_);
  const int lines = breaks ? line_count(s) : 1;
  const int block_h = lines * f.line_height();
  int top = valign_ == v_middle ? y - block_h / 2 : y;
  const int a256 = Canvas::alpha256(alpha_);
  if (a256 <= 0) return;
  std::size_t from = 0;
  for (int l = 0; l < lines; ++l) {
    const Line line = measure(f, s, from, breaks);
    int left = x;
    if (halign_ == h_centre) left = x - line.width / 2;
    if (halign_ == h_right) left = x - line.width;
    for (std::size_t i = from; i < line.end;) {
      const BakedGlyph& g = f.glyph(next_code_point(s, i));
      if (left > clip_.x2 || left >= Canvas::width) break;
      canvas_->spans(left, top, g.spans.data(), g.spans.size(), colour_, a256, clip_);
      left += g.advance;
    }
    from = line.end + 1;  // past the "#"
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
