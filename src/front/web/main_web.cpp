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
// - window.prompt for the prompt, our own banner and a live region for the
//   announcements (web_services.cpp);
// - Save.sav, the recovery copy, the settings and the History in the page's IndexedDB,
//   read before the game is made (durable_store.cpp); a write that lands, or
//   fails, runs a frame so the game can say so;
// - a timer for the frame the game asks for at wake_at_ms(), no idle frames;
// - the page's commands, its import and what it shows beside the canvas
//   (page_face.cpp); the control layer, the History and the live region
//   brought up to date after every frame (page_sync.cpp).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/front_end.hpp"
#include "front/web/durable_store.hpp"
#include "front/web/page_face.hpp"

// The body is JavaScript.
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

// The page's word that the first picture is up: the rest of the app, where
// the build split it off, is fetched now, and the page's own parts (which
// run code of the rest) are made once it is in. 0 where nothing waits.
EM_JS(int, js_first_frame_shown, (), {
  var f = window["rbFirstFrameShown"];
  if (!f) return 0;
  f().then(function() { _rollbook_page_parts(); });
  return 1;
});
// clang-format on

namespace rollbook::web {
// The loop, below: one frame, animation frames until idle, a frame now.
bool run_one_frame(bool with_page = true);
void run_frames();
void run_now();
}  // namespace rollbook::web

namespace {

using namespace rollbook;

constexpr const char* canvas_id = "#canvas";

struct Records {
  web::DurableRecord save{web::Record::save};
  web::DurableRecord recovery{web::Record::recovery};
  web::DurableRecord settings{web::Record::settings};
  web::DurableRecord history{web::Record::history};
  web::DurableRecord handover{web::Record::handover};  // Handover.sav: the bases
};
Records records;
web::Page& page = web::the_page();
bool looping = false;
// The timer for the frame the game asked for, and the time it is set for;
// a time whose frame has run is not set again.
int wake_timer = 0;
std::int64_t wake_at = -1;
std::int64_t woke_at = -1;

void on_wake(void*) {
  // A timer that fires before the time (the clocks differ by a little) waits on.
  const double early = static_cast<double>(wake_at) - emscripten_date_now();
  if (early > 0) {
    wake_timer = emscripten_set_timeout(on_wake, early + 1, nullptr);
    return;
  }
  wake_timer = 0;
  woke_at = wake_at;
  wake_at = -1;
  web::run_now();
}

// The timer follows the time the game wants its next frame at.
void arm_wake() {
  const std::int64_t at = page.face->wake_at_ms();
  if (at == wake_at || (at >= 0 && at == woke_at)) return;
  if (wake_timer) emscripten_clear_timeout(wake_timer);
  wake_timer = 0;
  wake_at = at;
  if (at < 0) return;
  const double delay = std::max(0.0, static_cast<double>(at) - emscripten_date_now());
  wake_timer = emscripten_set_timeout(on_wake, delay, nullptr);
}

EM_BOOL tick(double, void*) {
  if (web::run_one_frame()) return EM_TRUE;
  looping = false;  // nothing moves: no frames until the next press
  return EM_FALSE;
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
  page.presses.push(p);
  web::run_frames();
  return EM_TRUE;  // no focus change, no text selection
}

EM_BOOL on_touch_start(int, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    Pointer p;
    if (!to_canvas(t.targetX, t.targetY, p)) continue;
    p.left = p.any = true;
    page.presses.push(p);
  }
  web::run_frames();
  return EM_TRUE;  // no mouse copy of the touch, no scroll, no zoom
}

EM_BOOL swallow_touch(int, const EmscriptenTouchEvent*, void*) { return EM_TRUE; }

}  // namespace

namespace rollbook::web {

// One frame; false when the game is idle and nothing waits. The first
// leaves the page's own parts to the task after it (see rollbook_start).
bool run_one_frame(bool with_page) {
  GameFace& face = *page.face;
  const bool pressed = !page.presses.empty();
  const Pointer p = page.presses.pop().pointer;
  const double t0 = emscripten_performance_now();
  face.frame(p);
  const double step_ms = emscripten_performance_now() - t0;
  const Canvas& c = face.canvas();
  js_show(c.data(), Canvas::width, Canvas::height, step_ms);
  const bool more = !page.presses.empty() || !face.idle();
  arm_wake();
  if (with_page) page.after_frame(pressed || !more);
  return more;
}

void run_frames() {
  if (looping || !page.face) return;
  looping = true;
  emscripten_request_animation_frame_loop(tick, nullptr);
}

// A frame now, outside the animation-frame loop (a hidden page gets none),
// unless the loop runs anyway.
void run_now() {
  if (looping || !page.face) return;
  if (run_one_frame()) run_frames();
}

}  // namespace rollbook::web

// The page's word that a record's write `n` landed (code 0) or failed: a
// frame, so the game can say "saved" or why not. The settings' write of
// "Save automatically" failed after it was taken: said as the desktop's.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_landed(int slot, int n, int code) {
  web::DurableRecord* all[] = {&records.save, &records.recovery, &records.settings,
                               nullptr,       &records.history,  &records.handover};
  if (slot < 0 || slot >= static_cast<int>(std::size(all)) || !all[slot]) return;
  const bool was_pending = all[slot]->write_state() == WriteState::pending;
  all[slot]->landed(n, code);
  if (slot == 2 && was_pending && records.settings.write_state() == WriteState::failed &&
      page.face) {
    page.face->autosave_not_kept(records.settings.failure());
    page.show_shown();
  }
  web::run_now();
}

extern "C" void rollbook_page_parts();

// The game is made once the page has read every record (main waits for it).
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_start() {
  if (page.face) return;
  static Services services{
      .prompt = page.prompt,
      .save = records.save,
      .random = page.random,
      .banner = page.banner,
      .announcer = page.announcer,
      .display_w = web::viewport_width(),
      .display_h = web::viewport_height(),
      .recovery = &records.recovery,
      .settings = &records.settings,
      .clock = &page.clock,
      .history = &records.history,
      .handover = &records.handover,
  };
  static GameFace face(services);
  page.one_frame = [] { return web::run_one_frame(); };
  page.frames = web::run_frames;
  page.start(face);
  emscripten_set_mousedown_callback(canvas_id, nullptr, EM_FALSE, on_mouse_down);
  emscripten_set_touchstart_callback(canvas_id, nullptr, EM_FALSE, on_touch_start);
  emscripten_set_touchmove_callback(canvas_id, nullptr, EM_FALSE, swallow_touch);
  emscripten_set_touchend_callback(canvas_id, nullptr, EM_FALSE, swallow_touch);
  // The first picture at once, not an animation frame later; the banner and
  // the page's own parts in a task of their own, once the page has had the
  // chance to show that picture.
  if (web::run_one_frame(false)) web::run_frames();
  emscripten_set_timeout(
      [](void*) {
        if (!js_first_frame_shown()) rollbook_page_parts();
      },
      0, nullptr);
}

// The banner and the page's own parts for the first frame.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_page_parts() {
  page.banner.show();
  page.after_frame(true);
}

int main() {
  web::when_records_read();
  return 0;
}
