// The browser's side of the services (the records are durable_store.hpp's):
// the wall clock, the browser's own prompt, a banner element over the page's bottom edge and a
// live region for announcements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/front_end.hpp"

namespace rollbook::web {

// The wall clock: the page's Date.now and the local time zone's offset at
// a moment.
class PageClock : public Clock {
 public:
  std::int64_t now_ms() override;
  int utc_offset_minutes(std::int64_t unix_ms) override;
};

// window.prompt: blocks as a modal should; a cancel gives back the default.
class WindowPrompt : public Prompt {
 public:
  std::string ask(std::string_view caption, std::string_view initial) override;
};

// Our own banner, drawn by our renderer into a page element at the place
// the game moves it to.
// The banner is drawn into the page after the first frame, not before it:
// until show(), move() only keeps the place. On a page narrower than a
// banner (a phone at 200 % zoom) it is added as wide as the page, its
// height in proportion, as an adaptive banner is.
class PageBanner : public HouseBanner {
 public:
  void add(int kind, std::string_view ad_unit) override;
  double width() override { return w_; }
  double height() override { return w_ * banner_h / banner_w; }
  void move(double x, double y) override;
  void show();

 private:
  void draw();
  bool shown_ = false;
  double w_ = banner_w;
};

// The lines of one frame are said together, each once, when it ends.
class LiveRegion : public Announcer {
 public:
  void announce(std::string_view line) override;
  void flush();

 private:
  std::string pending_;
};

// The page's viewport in CSS pixels: the display the banner is placed on.
int viewport_width();
int viewport_height();

// The bytes handed over by the page (a pending prompt answer or import).
std::string take_page_bytes(int length);

}  // namespace rollbook::web
