#include "front/web/web_services.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "draw/canvas.hpp"
#include "draw/utf8.hpp"
#include "platform/house_banner_art.hpp"

// The bodies are JavaScript.
// clang-format off
// Bytes go to the page with their length, never as C strings, and only as
// valid UTF-8 where the page decodes them as text.
// What this tab last read or wrote is kept as window["rbKnown"]: the page tells
// by it whether another tab saved since. -1: no item, or no storage at all
// (blocked outright: writes then say why); -2: the storage is there but the
// item could not be read, so it may hold a save.
EM_JS(int, js_store_length, (), {
  var store;
  try {
    store = window.localStorage;
  } catch (e) {
    return -1;
  }
  try {
    var s = store.getItem("Save.sav");
    window["rbKnown"] = s;
    return s == null ? -1 : s.length;
  } catch (e) {
    return -2;
  }
});

EM_JS(void, js_store_copy, (char* dst), {
  var s = window.localStorage.getItem("Save.sav") || "";
  for (var i = 0; i < s.length; ++i) HEAPU8[dst + i] = s.charCodeAt(i);
});

// 1 written; 0 full, 2 blocked, 3 another tab has the app: the old bytes stay.
EM_JS(int, js_store_put, (const char* src, int n), {
  if (window["rbLive"] === false) return 3;
  var parts = [];
  for (var i = 0; i < n; i += 8192)
    parts.push(
        String.fromCharCode.apply(null, HEAPU8.subarray(src + i, src + Math.min(n, i + 8192))));
  var s = parts.join("");
  try {
    window.localStorage.setItem("Save.sav", s);
  } catch (e) {
    var full = e && (e.name == "QuotaExceededError" || e.code == 22 ||
                     e.name == "NS_ERROR_DOM_QUOTA_REACHED");
    return full ? 0 : 2;
  }
  window["rbKnown"] = s;
  return 1;
});

EM_JS(void, js_store_remove, (), {
  if (window["rbLive"] === false) return;
  try {
    window.localStorage.removeItem("Save.sav");
    window["rbKnown"] = null;
  } catch (e) {
  }
});

EM_JS(int, js_prompt, (const char* cap, int cap_n, const char* init, int init_n), {
  var d = new TextDecoder();
  var answer = window.prompt(d.decode(HEAPU8.subarray(cap, cap + cap_n)),
                             d.decode(HEAPU8.subarray(init, init + init_n)));
  if (answer == null) return -1;
  self.rbPending = new TextEncoder().encode(answer);
  return self.rbPending.length;
});

EM_JS(void, js_take_pending, (char* dst), {
  HEAPU8.set(self.rbPending, dst);
  self.rbPending = null;
});

EM_JS(void, js_show_banner, (double x, double y, const std::uint8_t* px, int w, int h), {
  var c = document.getElementById("banner");
  if (!c) return;
  c.width = w;
  c.height = h;
  c.getContext("2d").putImageData(
      new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4).slice(), w, h), 0, 0);
  c.style.left = x + "px";
  c.style.top = y + "px";
  c.hidden = false;
});

EM_JS(void, js_announce, (const char* s, int n), {
  var live = document.getElementById("live");
  if (!live) return;
  // New nodes each time, so a line equal to the last one is said again.
  live.textContent = "";
  new TextDecoder().decode(HEAPU8.subarray(s, s + n)).split("\n").forEach(function(text) {
    var line = document.createElement("p");
    line.textContent = text;
    live.appendChild(line);
  });
});

EM_JS(int, js_viewport_width, (), { return window.innerWidth | 0; });
EM_JS(int, js_viewport_height, (), { return window.innerHeight | 0; });
// clang-format on

namespace rollbook::web {

std::optional<std::string> LocalStore::read() {
  read_error_.clear();
  const int n = js_store_length();
  if (n == -2) read_error_ = "the browser's storage could not be read";
  if (n >= 0 && static_cast<std::size_t>(n) > max_save_bytes)
    read_error_ = "it is larger than 64 MB";
  if (n < 0 || !read_error_.empty()) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  js_store_copy(bytes.data());
  return bytes;
}

bool LocalStore::replace(std::string_view bytes) {
  switch (js_store_put(bytes.data(), static_cast<int>(bytes.size()))) {
    case 1:
      return true;
    case 0:
      failure_ = StoreFailure::full;
      return false;
    case 3:
      failure_ = StoreFailure::elsewhere;
      return false;
    default:
      failure_ = StoreFailure::blocked;
      return false;
  }
}

void LocalStore::remove() { js_store_remove(); }

std::string WindowPrompt::ask(std::string_view caption, std::string_view initial) {
  const std::string cap = valid_utf8(caption);
  const std::string init = valid_utf8(initial);
  const int n = js_prompt(cap.data(), static_cast<int>(cap.size()), init.data(),
                          static_cast<int>(init.size()));
  if (n < 0) return std::string(initial);
  return take_page_bytes(n);
}

std::string take_page_bytes(int length) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (length > 0) js_take_pending(bytes.data());
  return bytes;
}

void PageBanner::move(double x, double y) {
  HouseBanner::move(x, y);
  if (shown_) draw();
}

void PageBanner::show() {
  shown_ = true;
  if (added()) draw();
}

void PageBanner::draw() {
  Canvas art;
  draw_house_banner_art(art);
  // The art is half the banner's size, doubled by the page with hard edges.
  std::string rows;
  rows.reserve(house_banner_art_w * house_banner_art_h * 4);
  for (int r = 0; r < house_banner_art_h; ++r)
    rows.append(reinterpret_cast<const char*>(art.data()) + r * Canvas::width * 4,
                house_banner_art_w * 4);
  js_show_banner(x(), y(), reinterpret_cast<const std::uint8_t*>(rows.data()), house_banner_art_w,
                 house_banner_art_h);
}

void LiveRegion::announce(std::string_view line) {
  if (!pending_.empty()) pending_ += '\n';
  for (const char c : valid_utf8(line)) pending_ += c == '\n' ? ' ' : c;
}

void LiveRegion::flush() {
  if (pending_.empty()) return;
  js_announce(pending_.data(), static_cast<int>(pending_.size()));
  pending_.clear();
}

int viewport_width() { return js_viewport_width(); }
int viewport_height() { return js_viewport_height(); }

}  // namespace rollbook::web
