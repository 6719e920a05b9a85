// The browser's side of the services: local storage for Save.sav, the
// browser's own prompt, a banner element over the page's bottom edge and a
// live region for announcements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/house_banner.hpp"
#include "platform/services.hpp"
#include "shell/feedback.hpp"

namespace rollbook::web {

// Save.sav as one local-storage item, each byte one character, so any bytes
// come back exactly. A save is one storage write. An item bigger than
// max_save_bytes, or a storage that refuses to be read, is not read.
class LocalStore : public ByteStore {
 public:
  std::optional<std::string> read() override;
  bool replace(std::string_view bytes) override;
  void remove() override;
  std::string last_error() const override { return error_; }

 private:
  std::string error_;
};

// The game's notice in the page's notice line, shown while it stands.
class PageNotice {
 public:
  void update(const Notice& notice);

 private:
  std::uint64_t version_ = 0;
};

// window.prompt: blocks as a modal should; a cancel gives back the default.
class WindowPrompt : public Prompt {
 public:
  std::string ask(std::string_view caption, std::string_view initial) override;
};

// Our own banner, drawn by our renderer into a page element at the place
// the game moves it to.
class PageBanner : public HouseBanner {
 public:
  void move(double x, double y) override;
};

class LiveRegion : public Announcer {
 public:
  void announce(std::string_view line) override;
};

// The page's viewport in CSS pixels: the display the banner is placed on.
int viewport_width();
int viewport_height();

// The bytes handed over by the page (a pending prompt answer or import).
std::string take_page_bytes(int length);

}  // namespace rollbook::web
