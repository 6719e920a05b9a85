#include "draw/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rollbook {

Colour Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint32_t p = px_[static_cast<std::size_t>(y) * width + x];
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

namespace {

// n words of one value. WebAssembly without SIMD stores a word at a time,
// and its memory.fill repeats one byte only: there a few words by hand,
// then copies of what is done, doubling (memory.copy runs at the host's speed).
void fill_words(std::uint32_t* p, std::size_t n, std::uint32_t v) {
#if defined(__wasm__) && !defined(__wasm_simd128__)
  const std::size_t first = std::min<std::size_t>(n, 32);
  for (std::size_t i = 0; i < first; ++i) p[i] = v;
  for (std::size_t done = first; done < n;) {
    const std::size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof *p);
    done += k;
  }
#else
  std::fill(p, p + n, v);
#endif
}

// n words from src to p, both on cache lines. With SSE2 four 16-byte moves a
// turn: the C library's copy of this size is `rep movsb`, as fast but, to a
// count of instructions, one a byte.
void copy_words(std::uint32_t* p, const std::uint32_t* src, std::size_t n) {
#if defined(__SSE2__)
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(src + i + 4));
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(src + i + 8));
    const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(src + i + 12));
    _mm_store_si128(reinterpret_cast<__m128i*>(p + i), a);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + i + 4), b);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + i + 8), c);
    _mm_store_si128(reinterpret_cast<__m128i*>(p + i + 12), d);
  }
  for (; i < n; ++i) p[i] = src[i];
#else
  std::memcpy(p, src, n * sizeof *p);
#endif
}

}  // namespace

void Canvas::copy_from(const Canvas& other) {
  if (&other != this) copy_words(px_.data(), other.px_.data(), px_.size());
}

Canvas::Canvas() : px_(width * height) { fill_words(px_.data(), px_.size(), 0xFF000000u); }

void Canvas::clear(Colour c) { fill_words(px_.data(), px_.size(), word(c)); }

namespace {

// (src * a + dst * (256 - a)) / 256 for every byte of n pixels. SSE2 does
// four pixels a step; builds without SSE2 (the web's) two pixels in 64 bits,
// four channels per multiply, and the rest two channels per multiply: no
// channel's sum passes 255 * 256, so none carries into the next.
// `rows` runs of n pixels, `stride` apart: the constants made once for them all.
void blend_run(std::uint32_t* first, int n, int rows, int stride, std::uint32_t src,
               std::uint16_t a) {
  const std::uint16_t na = 256 - a;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_set1_epi32(static_cast<int>(src));
  const __m128i sa = _mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_set1_epi16(a));
  const __m128i vna = _mm_set1_epi16(static_cast<short>(na));
  const auto four = [&](std::uint32_t* p) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i lo = _mm_unpacklo_epi8(d, zero);
    __m128i hi = _mm_unpackhi_epi8(d, zero);
    lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, vna), sa), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, vna), sa), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
  };
#else
  // Two pixels a step in 64 bits: four channels per multiply, the same sums.
  constexpr std::uint64_t m = 0x00FF00FF00FF00FFull;
  const std::uint64_t s2 = src | static_cast<std::uint64_t>(src) << 32;
  const std::uint64_t s2_rb = (s2 & m) * a, s2_ga = ((s2 >> 8) & m) * a;
#endif
  const std::uint32_t s_rb = (src & 0x00FF00FF) * a;
  const std::uint32_t s_ga = ((src >> 8) & 0x00FF00FF) * a;
  for (int r = 0; r < rows; ++r) {
    std::uint32_t* px = first + static_cast<std::ptrdiff_t>(r) * stride;
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {  // four steps a turn: less of the loop's own cost
      four(px + i);
      four(px + i + 4);
      four(px + i + 8);
      four(px + i + 12);
    }
    for (; i + 4 <= n; i += 4) four(px + i);
#else
    for (; i + 2 <= n; i += 2) {
      std::uint64_t d;
      std::memcpy(&d, px + i, sizeof d);
      d = ((((d & m) * na + s2_rb) >> 8) & m) | ((((d >> 8) & m) * na + s2_ga) & ~m);
      std::memcpy(px + i, &d, sizeof d);
    }
#endif
    for (; i < n; ++i) {
      const std::uint32_t d = px[i];
      const std::uint32_t rb = (((d & 0x00FF00FF) * na + s_rb) >> 8) & 0x00FF00FF;
      const std::uint32_t ga = (((d >> 8) & 0x00FF00FF) * na + s_ga) & 0xFF00FF00;
      px[i] = rb | ga;
    }
  }
}

}  // namespace

int Canvas::alpha256(double alpha) {
  if (!(alpha > 0)) return 0;
  return alpha >= 1 ? 256 : static_cast<int>(std::lround(alpha * 256));
}

void Canvas::fill(Box b, Colour c, double alpha) { fill256(b, c, alpha256(alpha)); }

void Canvas::fill256(Box b, Colour c, int a256) {
  int x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  if (x1 > x2 || y1 > y2 || a256 <= 0) return;
  const std::uint32_t src = word(c);
  std::uint32_t* first = &px_[static_cast<std::size_t>(y1) * width + x1];
  const int n = x2 - x1 + 1;
  if (a256 >= 256) {
    if (n == width) {  // whole rows are one run
      fill_words(first, static_cast<std::size_t>(y2 - y1 + 1) * width, src);
      return;
    }
#if defined(__wasm__) && !defined(__wasm_simd128__)
    fill_words(first, n, src);  // the first row, then copies of it
    for (std::uint32_t* row = first + width; row <= first + (y2 - y1) * width; row += width)
      std::memcpy(row, first, static_cast<std::size_t>(n) * sizeof *row);
#else
    for (int y = y1; y <= y2; ++y, first += width) std::fill(first, first + n, src);
#endif
    return;
  }
  const int rows = y2 - y1 + 1;
  if (n == width)  // whole rows are one run
    blend_run(first, rows * width, 1, 0, src, static_cast<std::uint16_t>(a256));
  else
    blend_run(first, n, rows, width, src, static_cast<std::uint16_t>(a256));
}

void Canvas::spans(int x, int y, const InkSpan* s, std::size_t n, Colour c, int a256,
                   const Box& clip) {
  if (a256 <= 0) return;
  const int cx1 = std::max(0, clip.x1), cx2 = std::min(width - 1, clip.x2);
  const int cy1 = std::max(0, clip.y1), cy2 = std::min(height - 1, clip.y2);
  for (std::size_t k = 0; k < n; ++k) {
    const int row = y + s[k].y;
    if (row < cy1 || row > cy2) continue;
    const int x1 = std::max(cx1, x + s[k].x1), x2 = std::min(cx2, x + s[k].x2);
    if (x1 > x2) continue;
    std::uint32_t* p = &px_[static_cast<std::size_t>(row) * width];
    if (a256 >= 256) {
      std::fill(p + x1, p + x2 + 1, word(c));
    } else {
      for (int i = x1; i <= x2; ++i) p[i] = mix(p[i], word(c), static_cast<std::uint32_t>(a256));
    }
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
    // Runs of equal pixels along each row become rectangles, and a run that
    // repeats the one above it makes that rectangle taller: a framed panel
    // is then a handful of rectangles, not one per row.
    std::vector<SpriteRect> frame;
    std::vector<std::size_t> open, next;  // rectangles that end on the row above
    for (int y = 0; y < height; ++y) {
      next.clear();
      for (int x = 0; x < width;) {
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        int end = x;
        while (end + 1 < width && colour[i + (end + 1 - x)] == colour[i] &&
               cover[i + (end + 1 - x)] == cover[i])
          ++end;
        if (cover[i] > 0) {
          const SpriteRect run{x, y, end, y, colour[i], cover[i]};
          std::size_t k = frame.size();
          for (std::size_t o : open) {
            const SpriteRect& r = frame[o];
            if (r.x1 == run.x1 && r.x2 == run.x2 && r.colour == run.colour && r.alpha == run.alpha)
              k = o;
          }
          if (k == frame.size()) frame.push_back(run);
          frame[k].y2 = y;
          next.push_back(k);
        }
        x = end + 1;
      }
      open.swap(next);
    }
    s.frames.push_back(std::move(frame));
  }
  return s;
}

}  // namespace rollbook
