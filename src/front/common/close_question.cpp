#include "front/common/close_question.hpp"

#include "app/front_end.hpp"
#include "front/common/close_autosave.hpp"
#include "profiles/saver.hpp"
#include "shell/game.hpp"

namespace rollbook {

bool close_asks(const Game& g) { return g.unsaved(); }

std::string close_question_text(const Game& g) {
  const double p = g.state().profile;
  const int n = p >= 1 && p <= 4 && p == static_cast<int>(p) ? static_cast<int>(p) : 1;
  return default_profile_name(n) + " has changes not saved";
}

const Canvas& close_question_picture(Game& g, WindowOverlay& overlay, RoomArt& art) {
  const Canvas& asked = overlay.close_question(GameFace(g).canvas(), close_question_text(g));
  return g.autosave() ? asked : with_close_autosave(asked, art);
}

CloseReply close_reply_at(const Game& g, int x, int y) {
  const CloseAnswer a = close_answer_at(x, y);
  if (a != CloseAnswer::none) return {a, false};
  if (!g.autosave() && on_close_autosave(x, y)) return {CloseAnswer::save, true};
  return {};
}

CloseOutcome close_with(Game& g, const CloseReply& reply) {
  if (close_asks(g)) {
    if (reply.answer == CloseAnswer::save) {
      if (reply.always) GameFace(g).set_autosave(true);
      // A failure keeps the window open, saying why.
      if (!save_current_profile(g)) return CloseOutcome::stay;
      GameFace(g).frame(Pointer{});  // the save taken as saved, the copy's entry gone
    } else if (reply.answer != CloseAnswer::discard) {
      return CloseOutcome::stay;
    }
  }
  // What waits to be written is written (the recovery copy keeps what was
  // not saved).
  GameFace(g).keep_now();
  return CloseOutcome::end;
}

}  // namespace rollbook
