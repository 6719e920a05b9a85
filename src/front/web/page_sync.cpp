/*
 * Sends the page what changed after a frame: announcements first, then the control list with its
 * focus, then new History entries. Remembered versions decide whether controls and History go at
 * all. Text crosses as pointer and length and is decoded during the call, so the C++ strings need
 * to live no longer than that.
 */
#include "front/web/page_sync.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "front/web/web_services.hpp"

// The bodies are JavaScript; the page defines the functions they call.
// clang-format off
EM_JS(void, js_controls, (const char* s, int n, int focus), {
  var f = window["rbControls"];
  if (f) f(new TextDecoder().decode(HEAPU8.subarray(s, s + n)), focus);
});

EM_JS(void, js_history_add, (const char* s, int n, double ms, const char* share, int share_n), {
  var f = window["rbHistory"];
  if (f) f(new TextDecoder().decode(HEAPU8.subarray(s, s + n)), ms,
           new TextDecoder().decode(HEAPU8.subarray(share, share + share_n)));
});
EM_JS(void, js_history_reset, (), {
  var f = window["rbHistoryReset"];
  if (f) f();
});
// clang-format on

namespace rollbook::web {

void PageSync::after_frame(GameFace& face, LiveRegion& live, bool settle) {
  live.flush();
  const double now_ms = emscripten_get_now();
  // The last send starts at -1e9, so the first frame passes. A change held back here is not lost:
  // controls_version_ stays old until a later call sends it.
  if (settle || now_ms - controls_at_ms_ >= 200) {
    controls_at_ms_ = now_ms;
    if (face.controls_version() != controls_version_) {
      controls_version_ = face.controls_version();
      const ControlList& now = face.controls();
      // The focus is an index into the old list, so it is carried over before shown_ is replaced.
      focus = face.follow_focus(shown_, focus, now);
      shown_ = now;
      const std::string text = serialize_controls(now);
      js_controls(text.data(), static_cast<int>(text.size()), focus);
    }
  }
  const History& h = face.history();
  if (h.version() == history_version_) return;
  // Between two moves of the generation only adds move the version.
  std::uint64_t added = h.version() - history_version_;
  if (h.generation() != history_generation_) {
    history_generation_ = h.generation();
    js_history_reset();
    added = h.entries().size();
  }
  // A version gone from 5 to 8 means 3 adds; with only 2 entries held, 2 are sent and the loop
  // stays in range.
  added = std::min<std::uint64_t>(added, h.entries().size());
  history_version_ = h.version();
  // Entry 0 is the newest, so counting down gives the page the oldest first.
  for (auto i = static_cast<std::ptrdiff_t>(added) - 1; i >= 0; --i) {
    const HistoryEntry& e = h.entries()[static_cast<std::size_t>(i)];
    const std::string line = valid_utf8(e.line);
    // The text a Share button hands on, with the profile's name of the moment.
    const std::string share = valid_utf8(face.share(static_cast<std::size_t>(i)));
    js_history_add(line.data(), static_cast<int>(line.size()), static_cast<double>(e.unix_ms),
                   share.data(), static_cast<int>(share.size()));
  }
}

}  // namespace rollbook::web
