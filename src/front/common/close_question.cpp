#include "front/common/close_question.hpp"

#include "front/common/table_keys.hpp"
#include "front/common/window_keys.hpp"

namespace rollbook {

CloseOutcome close_with(GameFace& face, const CloseReply& reply) {
  if (face.unsaved()) {
    if (reply.answer == CloseAnswer::save) {
      if (reply.always) face.set_autosave(true);
      // A failure keeps the window open, saying why; a save runs the frame
      // that takes it as saved, the copy's entry gone.
      if (!face.save_current()) return CloseOutcome::stay;
    } else if (reply.answer != CloseAnswer::discard) {
      return CloseOutcome::stay;
    }
  }
  // What waits to be written is written (the recovery copy keeps what was
  // not saved).
  face.keep_now();
  return CloseOutcome::end;
}

CloseReply close_reply_to_key(GameFace& face, int key) {
  if (key == key_escape) return {CloseAnswer::cancel};
  if (key == key_enter) return {CloseAnswer::save};
  if (key == 's' && !face.autosave()) return {CloseAnswer::save, true};
  return {};
}

}  // namespace rollbook
