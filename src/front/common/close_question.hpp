// What happens when the player closes the window: with nothing unsaved the
// program ends at once; else it asks Save / Discard / Cancel (and, while
// "Save automatically" is off, "Save, and from now on automatically").
// Every answer is carried out here; the front end only shows the question
// (GameFace::close_picture) and hands on the press or key that answers it.
#pragma once

#include "app/front_end.hpp"

namespace rollbook {

// What the front end does after a close was asked for.
enum class CloseOutcome {
  end,   // what waits to be written was written: the program ends
  stay,  // the window stays open (Cancel, or a save that failed and says why)
};

// The answer carried out. A close that asks nothing ends at once. Save is the
// same save as the profile tab's, and runs the frame that takes it as saved.
CloseOutcome close_with(GameFace& face, const CloseReply& reply);

// The answer a key gives (front/common/window_keys.hpp's codes): Escape
// cancels, Enter saves, S saves and from then on automatically, while it
// does not already; any other key is no answer.
CloseReply close_reply_to_key(GameFace& face, int key);

}  // namespace rollbook
