/*
 * Stacks the notice, the History and the panels over the game's picture, and sends presses and
 * focus keys to whichever of them or the game should have them. Input for the game is queued in
 * PressQueue, while choices and Undo act on it at once and ask for a frame. The focus list holds
 * the game's controls followed by the notice's choices; after_frame must rebuild it in that order,
 * because activate tells the two apart by index.
 */
#include "front/common/window_view.hpp"

#include "app/front_end.hpp"
#include "front/common/notice_choices.hpp"
#include "shell/game.hpp"
#include "shell/history_panel.hpp"

namespace rollbook {

WindowView::WindowView(Game& g) : focus(with_notice_choices(GameFace(g).controls(), g.notice())) {}

const Canvas& WindowView::picture(Game& g, const Box*& ring) {
  ring = nullptr;
  // Drawn even when the History will cover it, which keeps the strip that press tests up to date.
  const Canvas& shown = overlay.with_notice(GameFace(g).canvas(), g.notice(), g.can_undo());
  if (history_shown) {
    draw_history_panel(shown, g.history(), history_picture_, panels.history_pick);
    return history_picture_;
  }
  if (panels.shown()) return draw_panels(g, shown, panels);
  ring = focus.lit();
  return shown;
}

void WindowView::after_frame(Game& g) {
  focus.update(with_notice_choices(GameFace(g).controls(), g.notice()));
}

std::string WindowView::new_error(const Game& g) {
  const Notice& n = g.notice();
  if (n.version == told_) return {};
  // Marked as told whether or not it is an error, so each version is reported at most once.
  told_ = n.version;
  return n.is_error ? n.text : std::string();
}

Act WindowView::dismiss() {
  if (panels.shown()) {
    panels.table = panels.profiles = false;
    return Act::repaint;
  }
  if (history_shown) {
    history_shown = false;
    return Act::repaint;
  }
  return Act::none;
}

Act WindowView::press(Game& g, const Pointer& p, std::optional<RollMode> held,
                      PressQueue& presses) {
  // A press on the strip stays out of the game whichever button made it.
  if (!g.notice().text.empty() && overlay.on_notice(p.x, p.y)) {
    if (const int c = notice_choice_at(g.notice(), p.x, p.y); c >= 0 && p.left)
      return GameFace(g).choose(static_cast<std::size_t>(c)) ? Act::frame : Act::none;
    return p.left ? undo(g) : Act::none;
  }
  presses.push({p, held});
  focus.hide_ring();
  return Act::none;
}

Act WindowView::undo(Game& g) { return GameFace(g).undo() ? Act::frame : Act::none; }

Act WindowView::toggle_history() {
  history_shown = !history_shown;
  return Act::repaint;
}

Act WindowView::escape(Game& g, PressQueue& presses) {
  int x = 0, y = 0;
  // With no point to press, the key does nothing.
  if (escape_point(GameFace(g).controls(), x, y)) presses.push(Pointer{x, y, true, true});
  return Act::none;
}

Act WindowView::move_focus(FocusMove m) {
  focus.move(m);
  return Act::repaint;
}

Act WindowView::activate(Game& g, std::optional<RollMode> held, PressQueue& presses) {
  // The notice's answers come after the game's controls in the list.
  if (const int c = focus.index() - static_cast<int>(GameFace(g).controls().size());
      c >= 0 && c < static_cast<int>(g.notice().choices.size())) {
    focus.show_ring();
    // A notice's answer is the window's, not a press of the game's.
    return GameFace(g).choose(static_cast<std::size_t>(c)) ? Act::frame : Act::none;
  }
  if (const Control* f = focus.focused()) {
    presses.push({Pointer{f->rect.cx(), f->rect.cy(), true, true}, held});
    focus.show_ring();
  }
  return Act::none;
}

Act switch_autosave(Game& g) {
  GameFace(g).set_autosave(!g.autosave());
  // Tested after the switch, so an error the switch itself raised is not overwritten either.
  if (!g.notice().is_error)
    g.set_notice(g.autosave() ? "Save automatically: on (S turns it off)"
                              : "Save automatically: off (S turns it on)");
  return Act::frame;
}

}  // namespace rollbook
