/*
 * Decides what presses and focus keys do in a window around the game, and answers with an Act that
 * says whether to repaint or run a frame. Presses for the game are only queued in a PressQueue and
 * give Act::none, while Undo and the notice's choices act at once. The focus works on a list of
 * controls taken at construction, so after_frame must follow each frame to keep it in step.
 */
#include "front/common/window_view.hpp"

#include <algorithm>

namespace rollbook {

WindowView::WindowView(GameFace& face) : focus(face.window_controls()) {}

const Canvas& WindowView::picture(GameFace& face, const Box*& ring) {
  ring = history_shown || panels.shown() ? nullptr : focus.lit();
  return face.window_picture(panels, history_shown);
}

void WindowView::after_frame(GameFace& face) { focus.update(face.window_controls()); }

std::string WindowView::new_error(GameFace& face) {
  const Notice& n = face.notice();
  if (n.version == told_) return {};
  // Marked as told even when it is no error, so each version is looked at once.
  told_ = n.version;
  return n.is_error ? n.text : std::string();
}

Act WindowView::dismiss() {
  // Panels go first: with the History open as well, it takes a second press to close that.
  if (panels.shown()) {
    panels.table = panels.profiles = panels.attacks = panels.bonuses = panels.caster = false;
    return Act::repaint;
  }
  if (history_shown) {
    history_shown = false;
    return Act::repaint;
  }
  return Act::none;
}

Act WindowView::press(GameFace& face, const Pointer& p, std::optional<RollMode> held,
                      PressQueue& presses) {
  if (face.on_notice(p.x, p.y)) {
    // A choice under the pointer wins over Undo; a negative index means there is none there.
    if (const int c = face.notice_choice_at(p.x, p.y); c >= 0 && p.left)
      return face.choose(static_cast<std::size_t>(c)) ? Act::frame : Act::none;
    return p.left ? undo(face) : Act::none;
  }
  presses.push({p, held});
  focus.hide_ring();
  return Act::none;
}

Act WindowView::undo(GameFace& face) { return face.undo() ? Act::frame : Act::none; }

Act WindowView::toggle_history() {
  history_shown = !history_shown;
  return Act::repaint;
}

Act WindowView::escape(GameFace& face, PressQueue& presses) {
  int x = 0, y = 0;
  if (face.escape_point(x, y)) presses.push(Pointer{x, y, true, true});
  return Act::none;
}

Act WindowView::move_focus(FocusMove m) {
  focus.move(m);
  return Act::repaint;
}

// With 10 controls in the game and 2 choices in the notice, focus index 11 is choice 1, and index
// 9 gives -1 and falls through to the control.
Act WindowView::activate(GameFace& face, std::optional<RollMode> held, PressQueue& presses) {
  // The notice's answers come after the game's controls in the list.
  if (const int c = focus.index() - static_cast<int>(face.controls().size());
      c >= 0 && c < static_cast<int>(face.notice().choices.size())) {
    focus.show_ring();
    // A notice's answer is the window's, not a press of the game's.
    return face.choose(static_cast<std::size_t>(c)) ? Act::frame : Act::none;
  }
  if (const Control* f = focus.focused()) {
    presses.push({GameFace::press_on(*f), held});
    focus.show_ring();
  }
  return Act::none;
}

// The notice is read after the switch, so a failure that the switch itself reports is not written
// over.
Act switch_autosave(GameFace& face) {
  face.set_autosave(!face.autosave());
  if (!face.notice().is_error)
    face.tell(face.autosave() ? "Save automatically: on (S turns it off)"
                              : "Save automatically: off (S turns it on)");
  return Act::frame;
}

// Whole division drops the rest: room for 2.6 canvases across and 1.4 down gives 1. A display too
// small for one gives 0, raised to 1.
int window_scale_to_fit(int usable_w, int usable_h) {
  const int fit = std::min(usable_w / Canvas::width, usable_h / Canvas::height);
  return std::clamp(fit, 1, 2);
}

}  // namespace rollbook
