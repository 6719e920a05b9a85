// What happens when the player closes the window: with nothing unsaved the
// program ends at once; else it asks Save / Discard / Cancel (and, while
// "Save automatically" is off, "Save, and from now on automatically").
// Every answer is carried out here; the front end only shows the question
// and reads the press or key that answers it.
#pragma once

#include <string>

#include "draw/art.hpp"
#include "draw/canvas.hpp"
#include "front/common/window_notice.hpp"

namespace rollbook {

class Game;

struct CloseReply {
  CloseAnswer answer = CloseAnswer::none;
  bool always = false;  // Save, and save by itself from now on
};

// What the front end does after a close was asked for.
enum class CloseOutcome {
  end,   // what waits to be written was written: the program ends
  stay,  // the window stays open (Cancel, or a save that failed and says why)
};

// Whether a close asks first: only with changes not saved.
bool close_asks(const Game& g);
// "Profile 2 has changes not saved".
std::string close_question_text(const Game& g);
// The game's picture dimmed with the question, and its item for saving by
// itself while that is off.
const Canvas& close_question_picture(Game& g, WindowOverlay& overlay, RoomArt& art);
// The answer a left press at (x, y) gives; none off the buttons.
CloseReply close_reply_at(const Game& g, int x, int y);
// The answer carried out. A close that asks nothing ends at once. Save is the
// same save as the profile tab's, and runs the frame that takes it as saved.
CloseOutcome close_with(Game& g, const CloseReply& reply);

}  // namespace rollbook
