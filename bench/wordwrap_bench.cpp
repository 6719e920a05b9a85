// The dice overlay's word wrap over long texts: 10^4 and 10^5 characters of
// values with "#" inside and blanks, wrapped with and without hard breaks.
// Linear growth shows as ten times the time for ten times the text.

#include <benchmark/benchmark.h>

#include <string>

#include "dice/wordwrap.hpp"
#include "draw/canvas.hpp"
#include "draw/painter.hpp"

using namespace rollbook;

namespace {

// "12+7+#20 +3+..." up to n characters: values, a "#" now and then, blanks.
std::string values_text(std::size_t n) {
  std::string s;
  for (int i = 0; s.size() < n; ++i) {
    s += std::to_string(1 + i % 40);
    s += i % 7 == 0 ? "#" : i % 5 == 0 ? " +" : "+";
  }
  s.resize(n);
  return s;
}

void BM_WordWrap(benchmark::State& state, bool hard) {
  static Canvas canvas;
  Painter painter(canvas);
  painter.set_font(FontId::font_pixel_32);
  const std::string text = values_text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string out = script_string_wordwrap_width(painter, text, 205, 0.0, hard);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_WordWrap, hard, true)->Name("wordwrap/hard_break")->Arg(10000)->Arg(100000);
BENCHMARK_CAPTURE(BM_WordWrap, soft, false)
    ->Name("wordwrap/no_hard_break")
    ->Arg(10000)
    ->Arg(100000);

}  // namespace
