#include "draw/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace rollbook {

Colour Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint32_t p = px_[static_cast<std::size_t>(y) * width + x];
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

void Canvas::clear(Colour c) { std::fill(px_.begin(), px_.end(), word(c)); }

void Canvas::fill(Box b, Colour c, double alpha) {
  int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  if (x1 > x2 || y1 > y2 || !(alpha > 0)) return;
  const std::uint32_t src = word(c);
  const auto a = static_cast<std::uint16_t>(alpha >= 1 ? 256 : std::lround(alpha * 256));
  if (a >= 256) {
    for (int y = y1; y <= y2; ++y) {
      std::uint32_t* row = &px_[static_cast<std::size_t>(y) * width];
      std::fill(row + x1, row + x2 + 1, src);
    }
    return;
  }
  // Byte by byte in 16-bit arithmetic, which compilers turn into vector code.
  const std::uint16_t na = 256 - a;
  std::uint16_t sa[16];
  for (int k = 0; k < 16; ++k)
    sa[k] = static_cast<std::uint16_t>(((src >> (8 * (k % 4))) & 0xFF) * a);
  const int n = (x2 - x1 + 1) * 4;
  for (int y = y1; y <= y2; ++y) {
    auto* b = reinterpret_cast<std::uint8_t*>(&px_[static_cast<std::size_t>(y) * width + x1]);
    int j = 0;
    for (; j + 16 <= n; j += 16)
      for (int k = 0; k < 16; ++k)
        b[j + k] = static_cast<std::uint8_t>((sa[k] + b[j + k] * na) >> 8);
    for (; j < n; ++j) b[j] = static_cast<std::uint8_t>((sa[j % 16] + b[j] * na) >> 8);
  }
}

void Canvas::mask(int x, int y, const std::uint8_t* m, int w, int h, Colour c, int a256,
                  const Box& clip) {
  if (a256 <= 0) return;
  const int cx1 = std::max(0, clip.x1), cx2 = std::min(width - 1, clip.x2);
  const int cy1 = std::max(0, clip.y1), cy2 = std::min(height - 1, clip.y2);
  const int c1 = std::max(0, cx1 - x), c2 = std::min(w, cx2 + 1 - x);
  const int r1 = std::max(0, cy1 - y), r2 = std::min(h, cy2 + 1 - y);
  const std::uint32_t src = word(c);
  const auto a = static_cast<std::uint32_t>(a256);
  for (int r = r1; r < r2; ++r) {
    const std::uint8_t* mr = m + static_cast<std::size_t>(r) * w;
    std::uint32_t* row = &px_[static_cast<std::size_t>(y + r) * width + x];
    for (int k = c1; k < c2; ++k)
      if (mr[k]) row[k] = a >= 256 ? src : mix(row[k], src, a);
  }
}

Sprite make_sprite(int width, int height, const std::vector<std::vector<SpriteRect>>& layers) {
  Sprite s;
  s.width = width;
  s.height = height;
  for (const auto& layer : layers) {
    // Colour and coverage of every pixel, composed layer over layer.
    std::vector<Colour> colour(static_cast<std::size_t>(width) * height, 0);
    std::vector<double> cover(colour.size(), 0.0);
    for (const SpriteRect& r : layer) {
      for (int y = std::max(r.y1, 0); y <= std::min(r.y2, height - 1); ++y) {
        for (int x = std::max(r.x1, 0); x <= std::min(r.x2, width - 1); ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * width + x;
          const double a = std::clamp(r.alpha, 0.0, 1.0), under = cover[i] * (1 - a);
          const double out = a + under;
          Colour mixed = 0;
          for (int shift : {16, 8, 0}) {
            const double c =
                (((r.colour >> shift) & 0xFF) * a + ((colour[i] >> shift) & 0xFF) * under) /
                (out > 0 ? out : 1);
            mixed |= static_cast<Colour>(std::lround(c)) << shift;
          }
          colour[i] = mixed;
          cover[i] = out;
        }
      }
    }
    // Runs of equal pixels along each row become one rectangle each.
    std::vector<SpriteRect> frame;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width;) {
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        int end = x;
        while (end + 1 < width && colour[i + (end + 1 - x)] == colour[i] &&
               cover[i + (end + 1 - x)] == cover[i])
          ++end;
        if (cover[i] > 0) frame.push_back({x, y, end, y, colour[i], cover[i]});
        x = end + 1;
      }
    }
    s.frames.push_back(std::move(frame));
  }
  return s;
}

}  // namespace rollbook
