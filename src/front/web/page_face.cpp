#include "front/web/page_face.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <string>

// The bodies are JavaScript. The page's script calls a command by its name;
// its code comes from the table the build placed in the page
// (window.rollbookTables), made from the same C++ table as the face's.
// clang-format off
EM_JS(void, js_offer_page, (double most), {
  var pending = function(text) {
    self.rbPending = new TextEncoder().encode(text || "");
    return self.rbPending.length;
  };
  window["rollbook"] = {
    "act" : function(name, n, text) {
      var c = window["rollbookTables"]["commands"][name];
      if (c === undefined) return null;
      var ok = _rollbook_act(c, n | 0, pending(text));
      return {"ok" : !!ok, "text" : self.rbSaid};
    },
    "press" : function(i) { _rollbook_press(i); },
    "focus" : function(i) { _rollbook_focus(i); },
    "move" : function(i, how) { return _rollbook_move_focus(i, how); },
    "escape" : function() { return _rollbook_escape(); }
  };
  // A file's bytes (null when it could not be read: code -1; larger than
  // the most a save may hold, rollbookImportMost, not read: -2), its name.
  window["rollbookImportMost"] = most;
  window["rollbookImport"] = function(bytes, name, code) {
    self.rbPending = bytes;
    self.rbName = new TextEncoder().encode(name || "");
    return _rollbook_import(bytes ? bytes.length : code, self.rbName.length);
  };
  // The next dice, for the browser tests; an empty list drops what waits.
  window["rollbookDice"] = function(values) {
    _rollbook_dice(-1, 0);
    for (var i = 0; i < values.length; ++i) _rollbook_dice(0, values[i] | 0);
  };
  // The page hidden (a phone's switch to another app, a tab swiped away),
  // left or frozen: what waits to be written goes now, for the page may not
  // come back; phones often skip beforeunload. A tab another one took the
  // app from keeps nothing.
  function keep() {
    if (window["rbLive"] !== false) window["rollbook"]["act"]("keep_now");
  }
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState == "hidden") keep();
  });
  window.addEventListener("pagehide", keep);
  document.addEventListener("freeze", keep);
});

EM_JS(void, js_said, (const char* s, int n), {
  self.rbSaid = new TextDecoder().decode(HEAPU8.subarray(s, s + n));
});

EM_JS(void, js_shown, (const char* s, int n), {
  var f = window["rbShown"];
  if (f) f(JSON.parse(new TextDecoder().decode(HEAPU8.subarray(s, s + n))));
});

EM_JS(void, js_take_name, (char* dst), {
  HEAPU8.set(self.rbName, dst);
  self.rbName = null;
});

EM_JS(int, js_confirm, (const char* q, int n), {
  return window.confirm(new TextDecoder().decode(HEAPU8.subarray(q, q + n))) ? 1 : 0;
});
// clang-format on

namespace rollbook::web {

Page& the_page() {
  static Page page;
  return page;
}

void Page::start(GameFace& game) {
  face = &game;
  js_offer_page(static_cast<double>(max_save_bytes));
}

void Page::show_shown() {
  const Shown& s = face->shown();
  if (s.version == shown_version_) return;
  shown_version_ = s.version;
  if (unsaved_ >= 0 && static_cast<int>(s.unsaved) != unsaved_)
    announcer.announce(s.unsaved ? "Unsaved changes" : "All changes saved");
  unsaved_ = s.unsaved ? 1 : 0;
  const std::string json = shown_json(s);
  js_shown(json.data(), static_cast<int>(json.size()));
}

void Page::after_frame(bool settle) {
  show_shown();
  sync.after_frame(*face, announcer, settle);
}

}  // namespace rollbook::web

using rollbook::web::the_page;

// A command of the table by its code, its number and its text's bytes
// pending: 1 when it was carried out. What it said waits for the page in
// self.rbSaid.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_act(int code, int number, int length) {
  rollbook::web::Page& page = the_page();
  const std::string text = rollbook::web::take_page_bytes(length);
  if (!page.face || code < 0 || code >= static_cast<int>(rollbook::command_count)) return 0;
  const auto command = static_cast<rollbook::Command>(code);
  const rollbook::Said said = page.face->act(command, number, text);
  const std::string line = rollbook::valid_utf8(said.text);
  js_said(line.data(), static_cast<int>(line.size()));
  page.show_shown();
  // A hidden page gets no animation frames: what it keeps is said at once.
  if (command != rollbook::Command::keep_now || page.one_frame()) page.frames();
  return said.ok ? 1 : 0;
}

// Takes the page's pending bytes as Save.sav when they hold a profile and
// the player says yes; 1 when they went in. The notice says what happened.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_import(int length, int name_length) {
  rollbook::web::Page& page = the_page();
  std::string name(static_cast<std::size_t>(name_length > 0 ? name_length : 0), '\0');
  if (name_length > 0) js_take_name(name.data());
  if (!page.face) return 0;
  rollbook::GameFace& face = *page.face;
  int taken = 0;
  if (length < 0) {
    face.import_unread(name, length == -2);
  } else {
    const std::string bytes = rollbook::web::take_page_bytes(length);
    const std::string refusal = face.import_refusal(bytes, name);
    const std::string q = rollbook::valid_utf8(face.import_question(name));
    if (!refusal.empty())
      face.tell(refusal, true);
    else if (js_confirm(q.data(), static_cast<int>(q.size())))
      taken = face.import_save(bytes, name) ? 1 : 0;
    else
      face.tell("Nothing imported");
  }
  page.show_shown();
  page.frames();
  return taken;
}

// A layer button: a left press at the centre of the control it stands for.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_press(int index) {
  rollbook::web::Page& page = the_page();
  const rollbook::ControlList& list = page.sync.shown();
  if (!page.face || index < 0 || index >= static_cast<int>(list.size())) return;
  page.presses.push(rollbook::GameFace::press_on(list[static_cast<std::size_t>(index)]));
  page.frames();
}

// Escape: a press where no control is, which only closes an overlay; 1
// when one was shown.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_escape() {
  rollbook::web::Page& page = the_page();
  int x = 0, y = 0;
  if (!page.face || !page.face->escape_point(x, y)) return 0;
  page.presses.push(rollbook::Pointer{x, y, true, true});
  page.frames();
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_focus(int index) { the_page().sync.focus = index; }

// The control an arrow key goes to: how is 2 left, 3 right, 4 up, 5 down.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_move_focus(int index, int how) {
  rollbook::web::Page& page = the_page();
  if (!page.face || how < 0 || how > static_cast<int>(rollbook::FocusMove::down)) return index;
  return page.face->move_focus(page.sync.shown(), index, static_cast<rollbook::FocusMove>(how));
}

// what 0: `value` waits after the others; else the waiting values go.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_dice(int what, int value) {
  if (what == 0)
    the_page().random.push(value);
  else
    the_page().random.clear();
}
