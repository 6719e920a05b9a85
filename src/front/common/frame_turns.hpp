// When the loop of a window that sleeps while the game is idle runs a frame:
// the first one (start-up has drawn nothing), one for each press waiting,
// and one when the game changed between frames (an Undo, a save, the game's
// wake-up time); an input that changed only the window draws it again with
// no frame.
#pragma once

#include "app/front_end.hpp"
#include "front/common/press_queue.hpp"
#include "front/common/window_view.hpp"

namespace rollbook {

struct FrameTurns {
  bool repaint = false;    // draw the window again, with no frame
  bool step_once = false;  // the game changed between frames: one frame runs
  bool started = false;    // the first frame ran

  // Nothing to run: the loop may sleep until the next event or wake time.
  bool asleep(GameFace& face, const PressQueue& presses) const {
    return started && !step_once && presses.empty() && face.idle();
  }
  // A frame is due after the loop slept.
  bool due(const PressQueue& presses) const { return step_once || !presses.empty(); }
  // What an input asked of the window.
  void take(Act a) {
    step_once = step_once || a == Act::frame;
    repaint = repaint || a != Act::none;
  }
  // A frame ran, and the window was drawn with it.
  void ran() {
    repaint = step_once = false;
    started = true;
  }
};

}  // namespace rollbook
