// The one picture every front end shows: 256 x 480 RGBA, bytes R, G, B, A.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace rollbook {

// Colours are 0xRRGGBB.
using Colour = std::uint32_t;

// A rectangle of the canvas, every drawing verb and hit test takes one.
struct Box {
  int x1, y1, x2, y2;  // inclusive
  int w() const { return x2 - x1 + 1; }
  int h() const { return y2 - y1 + 1; }
  int cx() const { return (x1 + x2 + 1) / 2; }
  int cy() const { return (y1 + y2 + 1) / 2; }
  bool operator==(const Box&) const = default;
};

// One run of ink along a row, inclusive.
struct InkSpan {
  std::int16_t y, x1, x2;
};

class Canvas {
 public:
  static constexpr int width = 256;
  static constexpr int height = 480;
  // Pixels are kept as words whose bytes in memory are R, G, B, A.
  static_assert(std::endian::native == std::endian::little, "words hold R in their low byte");

  Canvas();

  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(px_.data()); }
  std::size_t bytes() const { return px_.size() * 4; }

  Colour at(int x, int y) const;  // 0 outside
  void clear(Colour c);
  void copy_from(const Canvas& other);
  // Clipped; alpha 0..1 blends over what is there.
  void fill(Box b, Colour c, double alpha = 1.0);
  // The same with the alpha as coverage 0..256 (256 opaque).
  void fill256(Box b, Colour c, int a256);
  // Alpha 0..1 as coverage 0..256, the way every drawing verb rounds it.
  static int alpha256(double alpha);
  // Runs of ink, each row y from x1 to x2 (inclusive) relative to (x, y),
  // clipped to the canvas and to `clip`.
  void spans(int x, int y, const InkSpan* s, std::size_t n, Colour c, int a256,
             const Box& clip = {0, 0, width - 1, height - 1});
  // A w x h coverage mask (nonzero: ink) with its top left at (x, y), clipped
  // to the canvas and to `clip`.
  void mask(int x, int y, const std::uint8_t* m, int w, int h, Colour c, int a256,
            const Box& clip = {0, 0, width - 1, height - 1});
  // One pixel with its own coverage 0..256 (256 opaque).
  void blend(int x, int y, Colour c, int a256) {
    if (x < 0 || y < 0 || x >= width || y >= height || a256 <= 0) return;
    std::uint32_t& p = px_[static_cast<std::size_t>(y) * width + x];
    p = a256 >= 256 ? word(c) : mix(p, word(c), static_cast<std::uint32_t>(a256));
  }

 private:
  static std::uint32_t word(Colour c) {
    return 0xFF000000u | ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
  }
  // Two channels at a time: (src * a + dst * (256 - a)) / 256, alpha kept opaque.
  static std::uint32_t mix(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t na = 256 - a;
    const std::uint32_t rb = ((src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na) >> 8;
    const std::uint32_t g = ((src & 0x0000FF00u) * a + (dst & 0x0000FF00u) * na) >> 8;
    return 0xFF000000u | (rb & 0x00FF00FFu) | (g & 0x0000FF00u);
  }

  // Rows start on cache lines, so whole-row stores never straddle two.
  template <class T>
  struct Aligned {
    using value_type = T;
    Aligned() = default;
    template <class U>
    Aligned(const Aligned<U>&) {}
    T* allocate(std::size_t n) {
      return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{64}));
    }
    void deallocate(T* p, std::size_t) { ::operator delete (p, std::align_val_t{64}); }
    // Left unset: the canvas fills its words itself, many at a time, where a
    // vector would store one at a time (in WebAssembly, a frame's worth).
    template <class U>
    void construct(U* p) {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
    template <class U>
    bool operator==(const Aligned<U>&) const {
      return true;
    }
  };
  std::vector<std::uint32_t, Aligned<std::uint32_t>> px_;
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

// A sprite from frames drawn as layers, later rectangles over earlier ones.
// The layers are flattened into rectangles that do not overlap, so the
// picture blends as one under a global alpha, as a bitmap would.
Sprite make_sprite(int width, int height, const std::vector<std::vector<SpriteRect>>& layers);

}  // namespace rollbook
