// The one picture every front end shows: 256 x 480 RGBA, bytes R, G, B, A.
#pragma once

#include <cstdint>
#include <vector>

namespace rollbook {

// Colours are 0xRRGGBB.
using Colour = std::uint32_t;

class Canvas {
 public:
  static constexpr int width = 256;
  static constexpr int height = 480;

  Canvas() : px_(width * height * 4, 0) {}

  const std::uint8_t* data() const { return px_.data(); }
  std::uint8_t* data() { return px_.data(); }
  std::size_t bytes() const { return px_.size(); }

  Colour at(int x, int y) const;  // 0 outside
  void clear(Colour c);
  void copy_from(const Canvas& other) { px_ = other.px_; }
  // Inclusive corners, clipped; alpha 0..1 blends over what is there.
  void fill(int x1, int y1, int x2, int y2, Colour c, double alpha = 1.0);
  // One pixel with its own coverage 0..256 (256 opaque).
  void blend(int x, int y, Colour c, int a256) {
    if (x < 0 || y < 0 || x >= width || y >= height || a256 <= 0) return;
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * width + x) * 4];
    mix(p, c, a256);
  }

 private:
  static void mix(std::uint8_t* p, Colour c, int a256) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    if (a256 >= 256) {
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
    } else {
      p[0] = static_cast<std::uint8_t>(p[0] + (((r - p[0]) * a256) >> 8));
      p[1] = static_cast<std::uint8_t>(p[1] + (((g - p[1]) * a256) >> 8));
      p[2] = static_cast<std::uint8_t>(p[2] + (((b - p[2]) * a256) >> 8));
    }
    p[3] = 255;
  }

  std::vector<std::uint8_t> px_;
};

// A picture with frames, each frame a list of filled rectangles drawn in
// order, relative to the point the sprite is drawn at. Rectangles keep big
// pictures cheap to draw; pixel art becomes one rectangle per run of a row.
struct SpriteRect {
  int x1, y1, x2, y2;  // inclusive
  Colour colour;
  double alpha = 1.0;
};
struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<std::vector<SpriteRect>> frames;
};

}  // namespace rollbook
