// Rollbook in the browser, through Emscripten's html5.h and a few EM_JS
// functions, no SDL:
// - one frame per animation frame while anything moves, none while the game
//   is idle: the loop stops and the next press starts it again;
// - the canvas copied to the page's <canvas>, which the page scales to the
//   viewport's width with hard pixel edges;
// - mouse buttons (DOM 0 left, 2 right) and touches (a left press each) in
//   canvas pixels, at most one handed to the game a frame, none dropped;
//   a touch's own mouse copy never arrives, and the page neither scrolls,
//   zooms nor selects under a press;
// - window.prompt for the prompt, Save.sav in local storage, our own banner
//   and a live region for the announcements (web_services.cpp);
// - "Import save": the page hands over a file's bytes, which go in only
//   when the save reader finds a save in them;
// - the advantage switch and the roll field (web_table_rules.cpp).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <vector>

#include "app/app.hpp"
#include "front/web/web_services.hpp"
#include "front/web/web_table_rules.hpp"
#include "platform/clock_random.hpp"
#include "savefile/save_import.hpp"
#include "shell/game.hpp"

// The bodies are JavaScript.
// clang-format off
EM_JS(void, js_show, (const std::uint8_t* px, int w, int h, double step_ms), {
  var c = document.getElementById("canvas");
  var ctx = c.rbCtx || (c.rbCtx = c.getContext("2d"));
  var t0 = performance.now();
  ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4), w, h), 0, 0);
  // What the page shows about its own speed, read by the browser tests and
  // the measurements.
  var s = window["rollbookStats"] || (window["rollbookStats"] = {
    "frames" : 0, "firstFrame" : t0, "step" : 0, "copy" : 0, "stepTotal" : 0, "copyTotal" : 0
  });
  var copy = performance.now() - t0;
  s["frames"]++;
  s["step"] = step_ms;
  s["copy"] = copy;
  s["stepTotal"] += step_ms;
  s["copyTotal"] += copy;
});

// The page's import button calls this with a file's bytes.
EM_JS(void, js_offer_import, (), {
  window["rollbookImport"] = function(bytes) {
    self.rbPending = bytes;
    return _rollbook_import(bytes.length);
  };
});
// clang-format on

namespace {

using namespace rollbook;

constexpr const char* canvas_id = "#canvas";

struct App {
  ClockRandom random;
  web::LocalStore save;
  web::WindowPrompt prompt;
  web::PageBanner banner;
  web::LiveRegion announcer;
  Game* game = nullptr;
  std::vector<Pointer> presses;  // one goes to each frame, in order; a few at most
  bool looping = false;
};

App app;

// One frame; false when the game is idle and nothing waits.
bool run_one_frame() {
  Pointer p;
  if (!app.presses.empty()) {
    p = app.presses.front();
    app.presses.erase(app.presses.begin());
  }
  const double t0 = emscripten_performance_now();
  app.game->frame(p);
  const double step_ms = emscripten_performance_now() - t0;
  web::show_table_rules(*app.game);
  const Canvas& c = app.game->canvas();
  js_show(c.data(), Canvas::width, Canvas::height, step_ms);
  return !app.presses.empty() || !app.game->idle();
}

EM_BOOL tick(double, void*) {
  if (run_one_frame()) return EM_TRUE;
  app.looping = false;  // nothing moves: no frames until the next press
  return EM_FALSE;
}

void run_frames() {
  if (app.looping) return;
  app.looping = true;
  emscripten_request_animation_frame_loop(tick, nullptr);
}

// CSS pixels on the element to canvas pixels; the element may be any size.
bool to_canvas(long css_x, long css_y, Pointer& out) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size(canvas_id, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 ||
      h <= 0)
    return false;
  out.x = static_cast<int>(std::floor(css_x * Canvas::width / w));
  out.y = static_cast<int>(std::floor(css_y * Canvas::height / h));
  return true;
}

EM_BOOL on_mouse_down(int, const EmscriptenMouseEvent* e, void*) {
  Pointer p;
  if (!to_canvas(e->targetX, e->targetY, p)) return EM_TRUE;
  p.left = e->button == 0;
  p.any = true;
  app.presses.push_back(p);
  run_frames();
  return EM_TRUE;  // no focus change, no text selection
}

EM_BOOL on_touch_start(int, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    Pointer p;
    if (!to_canvas(t.targetX, t.targetY, p)) continue;
    p.left = p.any = true;
    app.presses.push_back(p);
  }
  run_frames();
  return EM_TRUE;  // no mouse copy of the touch, no scroll, no zoom
}

EM_BOOL swallow_touch(int, const EmscriptenTouchEvent*, void*) { return EM_TRUE; }

}  // namespace

// Takes the page's pending bytes as Save.sav when the reader finds a save in
// them; 0 leaves everything as it was.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_import(int length) {
  if (length < 0) return 0;
  const std::string bytes = web::take_page_bytes(length);
  if (!readable_save(bytes)) return 0;
  return app.save.replace(bytes) ? 1 : 0;
}

int main() {
  static const std::unique_ptr<Game> game = make_game(Services{
      .prompt = app.prompt,
      .save = app.save,
      .random = app.random,
      .banner = app.banner,
      .announcer = app.announcer,
      .display_w = web::viewport_width(),
      .display_h = web::viewport_height(),
  });
  app.game = game.get();
  emscripten_set_mousedown_callback(canvas_id, nullptr, EM_FALSE, on_mouse_down);
  emscripten_set_touchstart_callback(canvas_id, nullptr, EM_FALSE, on_touch_start);
  emscripten_set_touchmove_callback(canvas_id, nullptr, EM_FALSE, swallow_touch);
  emscripten_set_touchend_callback(canvas_id, nullptr, EM_FALSE, swallow_touch);
  js_offer_import();
  web::offer_table_rules(*app.game, run_frames);
  // The first picture at once, not an animation frame later.
  if (run_one_frame()) run_frames();
  return 0;
}
