// The page and the game's one face: the services the page gives the game,
// the commands the page's script gives by the generated table's codes, its
// import, and what shows beside the canvas, handed over as the face's named
// data (window.rbShown) whenever it changed.
#pragma once

#include <cstdint>

#include "app/front_end.hpp"
#include "front/common/press_queue.hpp"
#include "front/web/page_sync.hpp"
#include "front/web/web_services.hpp"

namespace rollbook::web {

struct Page {
  GameFace* face = nullptr;  // made once the records are read; lives as long as the page
  QueuedRandom random;       // a browser test can set its next dice
  PageClock clock;
  WindowPrompt prompt;
  PageBanner banner;
  LiveRegion announcer;
  PageSync sync;
  PressQueue presses;  // one goes to each frame, in order; a few at most
  // The loop's (main_web.cpp): one frame, false when idle; frames until idle.
  bool (*one_frame)() = [] { return false; };
  void (*frames)() = [] {};

  // Hands the page its calls (window.rollbook, window.rollbookImport,
  // window.rollbookDice) and the listeners that keep what waits.
  void start(GameFace& game);
  // The face's named data to the page when it changed; the unsaved mark
  // said when it comes and goes (not at the start).
  void show_shown();
  // After a frame: that, the control layer, the History, the live region.
  void after_frame(bool settle);

 private:
  std::uint64_t shown_version_ = ~std::uint64_t{0};
  int unsaved_ = -1;
};

Page& the_page();

}  // namespace rollbook::web
