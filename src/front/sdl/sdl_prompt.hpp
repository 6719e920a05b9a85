// The desktop's modal text prompt, drawn in the window over the dimmed game.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "front/common/asking_prompt.hpp"
#include "front/sdl/sdl_screen.hpp"

namespace rollbook::sdl {

class SdlPrompt : public AskingPrompt {
 public:
  explicit SdlPrompt(Screen& screen) : screen_(screen) {}

  // What the prompt dims and draws over: the game's canvas, known only once
  // the game exists.
  void show_over(const Canvas* under) { under_ = under; }

  // A nested event loop until OK, Cancel or quit. Cancel and quit give back
  // `initial` unchanged; a quit is handed on to the window's loop.
  std::string ask(std::string_view caption, std::string_view initial) override;
  // The last ask ended by Cancel, Escape or a quit, not by OK.
  bool cancelled() const override { return cancelled_; }

 private:
  Screen& screen_;
  const Canvas* under_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace rollbook::sdl
