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
// - Save.sav, the recovery copy and the settings in the page's IndexedDB,
//   read before the game is made (durable_store.cpp); a write that lands, or
//   fails, runs a frame so the game can say so;
// - a timer for the frame the game asks for at wake_at_ms(), no idle frames;
//   the page hidden, left or frozen has the game keep what waits at once;
// - the notice's choices as buttons beside it, each said in the live
//   region, and the "Save automatically" switch in the page's tools;
// - "Import save": the page hands over a file's bytes and name; they go in
//   only when they hold a profile and the player says yes to the question;
// - what the game tells the player (title, "Unsaved changes", the notice with
//   its Undo) copied to the page after every frame.
// - the control layer, the History and the live region brought up to date
//   after every frame (page_sync.cpp); a layer button's press is a left
//   press at its control's centre;
// - the advantage switch and the roll field (web_table_rules.cpp);
// - the hit-point line, its panel and the profile list (web_at_table.cpp).
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "app/front_end.hpp"
#include "draw/utf8.hpp"
#include "front/common/press_queue.hpp"
#include "front/web/durable_store.hpp"
#include "front/web/page_sync.hpp"
#include "front/web/web_at_table.hpp"
#include "front/web/web_dice.hpp"
#include "front/web/web_services.hpp"
#include "front/web/web_table_rules.hpp"
#include "platform/clock_random.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/store_messages.hpp"
#include "shell/game.hpp"
#include "shell/title.hpp"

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

// The page's import button calls this with a file's bytes (null when the
// file could not be read: code -1; larger than the most a save may hold,
// rollbookImportMost, not read: -2) and its name. Undo (the page's button
// and Ctrl+Z) calls rollbookUndo.
EM_JS(void, js_offer_import, (double most), {
  window["rollbookImportMost"] = most;
  window["rollbookImport"] = function(bytes, name, code) {
    self.rbPending = bytes;
    self.rbName = new TextEncoder().encode(name || "");
    return _rollbook_import(bytes ? bytes.length : code, self.rbName.length);
  };
  // What the control layer and the History ask of the game.
  window["rollbook"] = {
    "press" : function(i) { _rollbook_press(i); },
    "focus" : function(i) { _rollbook_focus(i); },
    "move" : function(i, how) { return _rollbook_move_focus(i, how); },
    "clearHistory" : function() { _rollbook_clear_history(); },
    "escape" : function() { return _rollbook_escape(); }
  };
  window["rollbookUndo"] = function() { return _rollbook_undo(); };
});

EM_JS(void, js_take_name, (char* dst), {
  HEAPU8.set(self.rbName, dst);
  self.rbName = null;
});

EM_JS(int, js_confirm, (const char* q, int n), {
  return window.confirm(new TextDecoder().decode(HEAPU8.subarray(q, q + n))) ? 1 : 0;
});

// The page's title, its "Unsaved changes" line, beforeunload's flag, and the
// notice with its Undo button; the page's own code reads rbUnsaved.
EM_JS(void, js_page_state, (const char* title, int title_n, int unsaved), {
  document.title = new TextDecoder().decode(HEAPU8.subarray(title, title + title_n));
  window["rbUnsaved"] = !!unsaved;
  var u = document.getElementById("unsaved");
  if (u) u.hidden = !unsaved;
});

EM_JS(void, js_page_notice, (const char* text, int n, int undo, int error), {
  var st = document.getElementById("status");
  if (st) {
    st.textContent = new TextDecoder().decode(HEAPU8.subarray(text, text + n));
    st.className = error ? "error" : "";
  }
  var b = document.getElementById("undo");
  if (b) b.hidden = !undo;
});

// The notice's question: one button a choice (lines of `names`), beside the
// text and before Undo; a press hands its index to the game.
EM_JS(void, js_page_choices, (const char* names, int n), {
  var notice = document.getElementById("notice");
  if (!notice) return;
  notice.querySelectorAll(".choice").forEach(function(b) { b.remove(); });
  var undo = document.getElementById("undo");
  var text = new TextDecoder().decode(HEAPU8.subarray(names, names + n));
  (text ? text.split("\n") : []).forEach(function(name, i) {
    var b = document.createElement("button");
    b.type = "button";
    b.className = "choice";
    b.textContent = name;
    b.addEventListener("click", function() {
      if (window["rbLive"] !== false) _rollbook_choose(i);
    });
    notice.insertBefore(b, undo);
  });
  if (window["rbLayout"]) window["rbLayout"]();
  // A question is seen with its answers, even where the dock scrolls.
  if (text) notice.scrollIntoView({"block" : "nearest"});
});

EM_JS(void, js_page_autosave, (int on), {
  var b = document.getElementById("autosave");
  if (b) b.setAttribute("aria-checked", on ? "true" : "false");
});

// The page hidden (a phone's switch to another app, a tab swiped away),
// left or frozen: what waits to be written goes now, for the page may not
// come back. beforeunload is not enough: phones often skip it.
// A tab another one took the app from keeps nothing: it writes nothing.
EM_JS(void, js_offer_keeping, (), {
  function keep() {
    if (window["rbLive"] !== false) _rollbook_keep_now();
  }
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState == "hidden") keep();
  });
  window.addEventListener("pagehide", keep);
  document.addEventListener("freeze", keep);
  window["rollbookAutosave"] = function(on) { _rollbook_set_autosave(on ? 1 : 0); };
});
// clang-format on

namespace {

using namespace rollbook;

constexpr const char* canvas_id = "#canvas";

struct App {
  QueuedRandom random;  // a browser test can set its next dice
  web::DurableRecord save{web::Record::save};
  web::DurableRecord recovery{web::Record::recovery};
  web::DurableRecord settings{web::Record::settings};
  web::PageClock clock;
  web::WindowPrompt prompt;
  web::PageBanner banner;
  web::LiveRegion announcer;
  web::PageSync page;
  Game* game = nullptr;
  PressQueue presses;  // one goes to each frame, in order; a few at most
  bool looping = false;
  // What the page shows now, so it is told only of changes.
  std::string title;
  int unsaved = -1;
  std::uint64_t notice_version = ~std::uint64_t{0};
  int autosave = -1;
  // The timer for the frame the game asked for, and the time it is set for;
  // a time whose frame has run is not set again.
  int wake_timer = 0;
  std::int64_t wake_at = -1;
  std::int64_t woke_at = -1;
};

App app;

void show_page_state() {
  const Game& g = *app.game;
  const std::string title = valid_utf8(window_title(g));
  if (title != app.title || static_cast<int>(g.unsaved()) != app.unsaved) {
    app.title = title;
    // The mark said when it comes and when it goes (not at the start).
    if (app.unsaved >= 0 && static_cast<int>(g.unsaved()) != app.unsaved)
      app.announcer.announce(g.unsaved() ? "Unsaved changes" : "All changes saved");
    app.unsaved = g.unsaved() ? 1 : 0;
    js_page_state(title.data(), static_cast<int>(title.size()), app.unsaved);
  }
  const Notice& n = g.notice();
  if (n.version != app.notice_version) {
    app.notice_version = n.version;
    const std::string text = valid_utf8(n.text);
    js_page_notice(text.data(), static_cast<int>(text.size()), g.can_undo() ? 1 : 0,
                   n.is_error ? 1 : 0);
    std::string names;
    for (const std::string& c : n.choices) {
      if (!names.empty()) names += '\n';
      names += valid_utf8(c);
    }
    // The game says a question with its answers when it asks it.
    js_page_choices(names.data(), static_cast<int>(names.size()));
  }
  if (static_cast<int>(g.autosave()) != app.autosave) {
    app.autosave = g.autosave() ? 1 : 0;
    js_page_autosave(app.autosave);
  }
}

// The page brought up to date with the game: its title, notice, control
// layer, History and live region (the layer at once when `settle`).
void sync_page(bool settle) {
  show_page_state();
  app.page.after_frame(*app.game, app.announcer, settle);
}

bool run_one_frame(bool with_page = true);
void run_frames();

// A frame now, outside the animation-frame loop (a hidden page gets none),
// unless the loop runs anyway.
void run_now() {
  if (app.looping || !app.game) return;
  if (run_one_frame()) run_frames();
}

void on_wake(void*) {
  // A timer that fires before the time (the clocks differ by a little) waits on.
  const double early = static_cast<double>(app.wake_at) - emscripten_date_now();
  if (early > 0) {
    app.wake_timer = emscripten_set_timeout(on_wake, early + 1, nullptr);
    return;
  }
  app.wake_timer = 0;
  app.woke_at = app.wake_at;
  app.wake_at = -1;
  run_now();
}

// The timer follows the time the game wants its next frame at.
void arm_wake() {
  const std::int64_t at = GameFace(*app.game).wake_at_ms();
  if (at == app.wake_at || (at >= 0 && at == app.woke_at)) return;
  if (app.wake_timer) emscripten_clear_timeout(app.wake_timer);
  app.wake_timer = 0;
  app.wake_at = at;
  if (at < 0) return;
  const double delay = std::max(0.0, static_cast<double>(at) - emscripten_date_now());
  app.wake_timer = emscripten_set_timeout(on_wake, delay, nullptr);
}

// One frame; false when the game is idle and nothing waits. The first
// leaves the page's own parts to the task after it (see main).
bool run_one_frame(bool with_page) {
  const bool pressed = !app.presses.empty();
  const Pointer p = app.presses.pop().pointer;
  const double t0 = emscripten_performance_now();
  GameFace(*app.game).frame(p);
  const double step_ms = emscripten_performance_now() - t0;
  web::show_table_rules(*app.game);
  web::show_at_table(*app.game);
  const Canvas& c = GameFace(*app.game).canvas();
  js_show(c.data(), Canvas::width, Canvas::height, step_ms);
  const bool more = !app.presses.empty() || !GameFace(*app.game).idle();
  arm_wake();
  if (with_page) sync_page(pressed || !more);
  return more;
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
  app.presses.push(p);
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
    app.presses.push(p);
  }
  run_frames();
  return EM_TRUE;  // no mouse copy of the touch, no scroll, no zoom
}

EM_BOOL swallow_touch(int, const EmscriptenTouchEvent*, void*) { return EM_TRUE; }

}  // namespace

// Takes the page's pending bytes as Save.sav when they hold a profile and
// the player says yes; 1 when they went in. The game's notice says what
// happened either way.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_import(int length, int name_length) {
  std::string name(static_cast<std::size_t>(name_length > 0 ? name_length : 0), '\0');
  if (name_length > 0) js_take_name(name.data());
  Game& g = *app.game;
  const std::string shown = short_file_name(name);
  int taken = 0;
  if (length == -2) {
    g.set_notice(shown + " cannot be imported (it is larger than " +
                     std::to_string(max_save_bytes >> 20) +
                     " MB, the most a save may hold); nothing changed",
                 false, true);
  } else if (length < 0) {
    g.set_notice(shown + " could not be read; nothing changed", false, true);
  } else {
    const std::string bytes = web::take_page_bytes(length);
    const std::string refusal = import_refusal(bytes, name);
    ProfileGuard* guard = profile_guard(g);
    if (!refusal.empty()) {
      g.set_notice(refusal, false, true);
    } else if (guard) {
      const std::string q = valid_utf8(import_question(name));
      if (js_confirm(q.data(), static_cast<int>(q.size())))
        taken = guard->import_save(g, bytes, name) ? 1 : 0;
      else
        g.set_notice("Nothing imported");
    }
  }
  show_page_state();
  run_frames();
  return taken;
}

// The page's Undo button and Ctrl+Z: 1 when a step was taken back.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_undo() {
  const bool done = GameFace(*app.game).undo();
  show_page_state();
  run_frames();
  return done ? 1 : 0;
}

// A layer button: a left press at the centre of the control it stands for.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_press(int index) {
  const ControlList& list = app.page.shown();
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const Box& r = list[static_cast<std::size_t>(index)].rect;
  app.presses.push(Pointer{r.cx(), r.cy(), true, true});
  run_frames();
}

// Escape: a press where no control is, which only closes an overlay; 1
// when one was shown.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_escape() {
  int x = 0, y = 0;
  if (!escape_point(GameFace(*app.game).controls(), x, y)) return 0;
  app.presses.push(Pointer{x, y, true, true});
  run_frames();
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_focus(int index) { app.page.focus = index; }

// The control an arrow key goes to: how is 2 left, 3 right, 4 up, 5 down.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_move_focus(int index, int how) {
  if (how < 0 || how > static_cast<int>(FocusMove::down)) return index;
  return move_focus(app.page.shown(), index, static_cast<FocusMove>(how));
}

extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_clear_history() { app.page.clear_history(*app.game); }

// The settings' write of "Save automatically" failed after it was taken, as
// the desktop's fails at once: said as the desktop says it. Switched on
// with no room left, it is off again, for no save could land either.
namespace {
void settings_lost(Game& g) {
  const StoreFailure why = app.settings.failure();
  if (g.autosave() && why == StoreFailure::full) {
    g.take_autosave(false);
    g.set_notice(store_failure_text("Not saving automatically", why, StorePlace::browser), false,
                 true);
  } else {
    g.set_notice(g.autosave() ? "Saving automatically, but this device could not remember it"
                              : "Not saving automatically, but this device could not remember it",
                 false, true);
  }
  show_page_state();
}
}  // namespace

// The page's word that a record's write `n` landed (code 0) or failed: a
// frame, so the game can say "saved" or why not.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_landed(int slot, int n, int code) {
  web::DurableRecord* records[] = {&app.save, &app.recovery, &app.settings};
  if (slot < 0 || slot > 2) return;
  const bool was_pending = records[slot]->write_state() == WriteState::pending;
  records[slot]->landed(n, code);
  if (slot == 2 && was_pending && app.settings.write_state() == WriteState::failed && app.game)
    settings_lost(*app.game);
  run_now();
}

// The page is going out of sight: what waits is written now.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_keep_now() {
  if (!app.game) return;
  GameFace(*app.game).keep_now();
  if (run_one_frame() && !app.looping) run_frames();
}

// A notice's choice pressed in the page.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_choose(int index) {
  if (!app.game || index < 0) return;
  GameFace(*app.game).choose(static_cast<std::size_t>(index));
  show_page_state();
  run_frames();
}

// The page's "Save automatically" switch.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_set_autosave(int on) {
  if (!app.game) return;
  GameFace(*app.game).set_autosave(on != 0);
  show_page_state();
  run_frames();
}

// The game is made once the page has read every record (main waits for it).
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_start() {
  if (app.game) return;
  static const std::unique_ptr<Game> game = make_game(Services{
      .prompt = app.prompt,
      .save = app.save,
      .random = app.random,
      .banner = app.banner,
      .announcer = app.announcer,
      .display_w = web::viewport_width(),
      .display_h = web::viewport_height(),
      .recovery = &app.recovery,
      .settings = &app.settings,
      .clock = &app.clock,
  });
  app.game = game.get();
  app.page.start(*app.game);
  emscripten_set_mousedown_callback(canvas_id, nullptr, EM_FALSE, on_mouse_down);
  emscripten_set_touchstart_callback(canvas_id, nullptr, EM_FALSE, on_touch_start);
  emscripten_set_touchmove_callback(canvas_id, nullptr, EM_FALSE, swallow_touch);
  emscripten_set_touchend_callback(canvas_id, nullptr, EM_FALSE, swallow_touch);
  js_offer_import(static_cast<double>(max_save_bytes));
  js_offer_keeping();
  web::offer_table_rules(*app.game, run_frames);
  web::offer_dice(app.random);
  web::offer_at_table(*app.game, run_frames);
  // The first picture at once, not an animation frame later; the banner and
  // the page's own parts in a task of their own, once the page has had the
  // chance to show that picture.
  if (run_one_frame(false)) run_frames();
  emscripten_set_timeout(
      [](void*) {
        app.banner.show();
        sync_page(true);
      },
      0, nullptr);
}

int main() {
  web::when_records_read();
  return 0;
}
