// Closing the program: with unsaved changes the player is asked Save,
// Discard or Cancel first; whatever waits to be written (the recovery copy
// of unsaved work) is written before it ends. A signal to end (SIGTERM, a
// page hidden for good) asks nothing and keeps at once: keep_now().
// (The shared room of the front ends will hold one for all.)
#pragma once

#include "app/front_end.hpp"

namespace rollbook::front_template {

enum class CloseAnswer { save, save_always, discard, cancel };

// Asks `answer` for the player's answer when there is a question; true when
// the program may end now.
template <class Ask>
bool close_program(GameFace& face, Ask answer) {
  if (!face.unsaved()) {
    face.keep_now();
    return true;
  }
  switch (answer(face.close_question())) {
    case CloseAnswer::save_always:
      face.set_autosave(true);
      [[fallthrough]];
    case CloseAnswer::save:
      // A save that fails keeps the program open; the notice says why.
      if (!face.save_current()) return false;
      face.keep_now();
      return true;
    case CloseAnswer::discard:
      face.keep_now();  // the recovery copy still keeps what was not saved
      return true;
    case CloseAnswer::cancel:
      break;
  }
  return false;
}

}  // namespace rollbook::front_template
