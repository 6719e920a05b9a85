/*
 * Runs the open prompt on the caller's clock. Input changes entry_, and edited() turns a real
 * change into a redraw and a fresh blink period, while tick() flips the caret when its time is up.
 * picture() draws only when something is dirty. Enter and OK fill answer_, so an accepted empty
 * text still differs from a cancel.
 */
#include "shell/prompt_session.hpp"

namespace rollbook {

PromptSession::PromptSession(std::string_view initial, std::int64_t now_ms)
    : entry_(initial), blink_at_(now_ms + blink_ms) {}

void PromptSession::key(Key k, std::int64_t now_ms) {
  switch (k) {
    case Key::enter:
      answer_ = entry_.text();
      done_ = true;
      return;
    case Key::escape:
      done_ = true;
      return;
    case Key::select_all:
      return edited(entry_.select_all(), now_ms);
    case Key::backspace:
      return edited(entry_.backspace(), now_ms);
    case Key::erase:
      return edited(entry_.erase(), now_ms);
    case Key::left:
      return edited(entry_.left(), now_ms);
    case Key::right:
      return edited(entry_.right(), now_ms);
    case Key::home:
      return edited(entry_.home(), now_ms);
    case Key::end:
      return edited(entry_.end(), now_ms);
  }
}

void PromptSession::type(std::string_view utf8, std::int64_t now_ms) {
  edited(entry_.insert(utf8), now_ms);
}

void PromptSession::press(int x, int y, std::int64_t now_ms) {
  // boundary_at counts from the scroll position the last draw left, so x is matched to the text as
  // the user sees it.
  if (prompt_field_at(x, y))
    return edited(entry_.place_caret(view_.boundary_at(entry_, x)), now_ms);
  const PromptButton b = prompt_button_at(x, y);
  if (b == PromptButton::ok) answer_ = entry_.text();
  done_ = b != PromptButton::none;
}

int PromptSession::wait_ms(std::int64_t now_ms) const {
  return now_ms >= blink_at_ ? 0 : static_cast<int>(blink_at_ - now_ms);
}

void PromptSession::tick(std::int64_t now_ms) {
  if (now_ms < blink_at_) return;
  caret_on_ = !caret_on_;
  dirty_ = true;
  // Counted from now rather than from the missed time, so a late tick flips the caret once instead
  // of catching up.
  blink_at_ = now_ms + blink_ms;
}

const Canvas* PromptSession::picture(const Canvas& under, std::string_view caption) {
  if (!dirty_) return nullptr;
  dirty_ = false;
  return &view_.draw(under, caption, entry_, caret_on_);
}

void PromptSession::edited(bool changed, std::int64_t now_ms) {
  // An edit without effect, such as backspace in an empty field, neither redraws nor delays the
  // blink.
  if (!changed) return;
  // The caret stays lit while the user is typing or moving it.
  caret_on_ = dirty_ = true;
  blink_at_ = now_ms + blink_ms;
}

}  // namespace rollbook
