/*
 * Reads single pixels and fills clipped, blended rectangles in the canvas's byte buffer.
 */
#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace rollbook {

Colour Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * width + x) * 4];
  return (Colour{p[0]} << 16) | (Colour{p[1]} << 8) | p[2];
}

void Canvas::clear(Colour c) { fill(0, 0, width - 1, height - 1, c); }

void Canvas::fill(int x1, int y1, int x2, int y2, Colour c, double alpha) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  // Corners still crossed after clipping mean a rectangle wholly outside: 300 to 310 becomes 300
  // to 255. The negated test also turns away a NaN alpha.
  if (x1 > x2 || y1 > y2 || !(alpha > 0)) return;
  // mix blends in 256ths, so 0.5 becomes 128.
  const int a256 = alpha >= 1 ? 256 : static_cast<int>(std::lround(alpha * 256));
  for (int y = y1; y <= y2; ++y) {
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * width + x1) * 4];
    for (int x = x1; x <= x2; ++x, p += 4) mix(p, c, a256);
  }
}

}  // namespace rollbook
