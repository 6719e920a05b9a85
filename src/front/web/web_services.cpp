/*
 * Implements the game's clock, prompt, banner and announcer with browser calls, through small
 * JavaScript bodies. Text from the page comes in two steps: JavaScript parks the encoded bytes in
 * self.rbPending and gives their length, then take_page_bytes makes a buffer of that length and
 * has them copied in. The banner is not drawn before show(), and announcements gather until
 * flush().
 */
#include "front/web/web_services.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The bodies are JavaScript.
// clang-format off
// Bytes go to the page with their length, never as C strings, and only as
// valid UTF-8 where the page decodes them as text.
EM_JS(int, js_utc_offset_minutes, (double ms), { return -new Date(ms).getTimezoneOffset(); });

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

// The slice() copies the pixels out of the module's memory, so the image does not depend on the
// caller's buffer.
EM_JS(void, js_show_banner, (double x, double y, double bw, double bh, const std::uint8_t* px, int w, int h), {
  var c = document.getElementById("banner");
  if (!c) return;
  c.width = w;
  c.height = h;
  c.getContext("2d").putImageData(
      new ImageData(new Uint8ClampedArray(HEAPU8.buffer, px, w * h * 4).slice(), w, h), 0, 0);
  c.style.width = bw + "px";
  c.style.height = bh + "px";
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

std::int64_t PageClock::now_ms() { return static_cast<std::int64_t>(emscripten_date_now()); }

// JavaScript's offset is UTC minus local time, so the sign is turned: two hours ahead of UTC it
// gives -120 and this returns 120. The moment matters because summer time changes the answer.
int PageClock::utc_offset_minutes(std::int64_t unix_ms) {
  return js_utc_offset_minutes(static_cast<double>(unix_ms));
}

std::string WindowPrompt::ask(std::string_view caption, std::string_view initial) {
  const std::string cap = valid_utf8(caption);
  const std::string init = valid_utf8(initial);
  const int n = js_prompt(cap.data(), static_cast<int>(cap.size()), init.data(),
                          static_cast<int>(init.size()));
  // A cancel is -1, while an empty answer is 0 and comes back as an empty string.
  if (n < 0) return std::string(initial);
  return take_page_bytes(n);
}

std::string take_page_bytes(int length) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  // The copy writes all the pending bytes whatever the buffer's size, so `length` must be the one
  // the page gave for them.
  if (length > 0) js_take_pending(bytes.data());
  return bytes;
}

void PageBanner::add(int kind, std::string_view ad_unit) {
  HouseBanner::add(kind, ad_unit);
  const int page = viewport_width();
  // A viewport width of 0 leaves the width alone; height() follows w_, so the proportions hold.
  if (page > 0 && page < banner_w) w_ = page;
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
  // A canvas row is 256 * 4 = 1024 bytes, but the image needs its rows packed without gaps, so
  // only the left part of each of the top rows is copied.
  for (int r = 0; r < house_banner_art_h; ++r)
    rows.append(reinterpret_cast<const char*>(art.data()) + r * Canvas::width * 4,
                house_banner_art_w * 4);
  js_show_banner(x(), y(), width(), height(), reinterpret_cast<const std::uint8_t*>(rows.data()),
                 house_banner_art_w, house_banner_art_h);
}

void LiveRegion::announce(std::string_view line) {
  if (!pending_.empty()) pending_ += '\n';
  // js_announce splits at newlines, so one inside a line becomes a space and each call stays one
  // paragraph.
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
