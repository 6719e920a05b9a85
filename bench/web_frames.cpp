// The frame benchmarks in the browser: every scenario of bench/scenarios.cpp,
// compiled with the web app's flags, timed by its own loop (Google Benchmark
// is built for the host only). For each: the median over five runs of the
// time of one frame (step and draw into the canvas), as the native figures
// are; then the copy of a canvas to the page's <canvas>. The page reads the
// figures from window.rollbookBench; tools/web_bench.mjs prints them.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "scenarios.hpp"

// clang-format off
EM_JS(void, js_report, (const char* name, int n, double us), {
  var r = window["rollbookBench"] || (window["rollbookBench"] = {});
  r[new TextDecoder().decode(HEAPU8.subarray(name, name + n))] = us;
});
EM_JS(double, js_copy_us, (const std::uint8_t* px, int w, int h, int times), {
  var c = document.getElementById("canvas");
  var ctx = c.getContext("2d");
  var t0 = performance.now();
  for (var i = 0; i < times; ++i)
    ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4), w, h), 0, 0);
  ctx.getImageData(0, 0, 1, 1);  // the copies done, not only queued
  return (performance.now() - t0) * 1000 / times;
});
EM_JS(void, js_done, (), { window["rollbookBenchDone"] = true; });
// clang-format on

namespace {

using namespace rollbook;

void report(const char* name, double us) {
  js_report(name, static_cast<int>(std::strlen(name)), us);
}

// Frames in runs of at least 100 ms; the median run's time per frame.
double frame_us(const bench::Scenario& s) {
  headless::Harness h;
  h.random.fallback.seed(1);
  if (s.setup) s.setup(h);
  for (int i = 0; i < 50; ++i) bench::run_frame(s, h);  // warm
  std::vector<double> runs;
  for (int r = 0; r < 5; ++r) {
    int n = 0;
    const double t0 = emscripten_get_now();
    double t = t0;
    while (t - t0 < 100) {
      for (int i = 0; i < 20; ++i) bench::run_frame(s, h);
      n += 20;
      t = emscripten_get_now();
    }
    runs.push_back((t - t0) * 1000 / n);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  for (const bench::Scenario& s : bench::scenarios()) report(s.name, frame_us(s));
  headless::Harness h;
  h.frames(1);
  const Canvas& c = h.face().canvas();
  report("canvas_copy", js_copy_us(c.data(), Canvas::width, Canvas::height, 200));
  js_done();
  return 0;
}
