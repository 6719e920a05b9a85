/*
 * Keeps the keyboard's focus as an index into the last list of controls, which update must refresh
 * before a move or a ring can match what shows.
 */
#include "front/common/focus_follow.hpp"

namespace rollbook {

void FocusFollow::update(const ControlList& now) {
  if (now == list_) return;
  // Needs the old list to know which control had the focus, so it runs before list_ is replaced.
  index_ = follow_focus(list_, index_, now);
  list_ = now;
}

void FocusFollow::move(FocusMove m) {
  // With the ring hidden and a focus set, the key only lights the ring; from -1 it moves at once.
  index_ = ring_ || index_ < 0 ? move_focus(list_, index_, m) : index_;
  ring_ = true;
}

const Control* FocusFollow::focused() const {
  if (index_ < 0 || index_ >= static_cast<int>(list_.size())) return nullptr;
  return &list_[static_cast<std::size_t>(index_)];
}

const Box* FocusFollow::lit() const {
  const Control* c = ring_ ? focused() : nullptr;
  return c ? &c->rect : nullptr;
}

}  // namespace rollbook
