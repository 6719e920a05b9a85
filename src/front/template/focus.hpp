// The keyboard's focus over the game's controls: an index into the list,
// which follows its control when the list changes (a value renamed it, an
// overlay came). (The shared room of the front ends will hold one for all.)
#pragma once

#include "app/front_end.hpp"

namespace rollbook::front_template {

class Focus {
 public:
  // After every frame: the list as it is now, the focus moved with it.
  void follow(GameFace& face) {
    const ControlList& now = face.controls();
    if (now == list_) return;
    index_ = face.follow_focus(list_, index_, now);
    list_ = now;
  }
  void move(GameFace& face, FocusMove m) { index_ = face.move_focus(list_, index_, m); }
  // The focused control, or nullptr.
  const Control* focused() const {
    if (index_ < 0 || index_ >= static_cast<int>(list_.size())) return nullptr;
    return &list_[static_cast<std::size_t>(index_)];
  }

 private:
  ControlList list_;
  int index_ = -1;
};

}  // namespace rollbook::front_template
