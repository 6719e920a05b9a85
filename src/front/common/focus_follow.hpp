// The keyboard's focus over the canvas: an index into the controls shown,
// drawn as a ring once a key moved it, and kept on its control when the
// list changes between frames (a value renamed it, an overlay came).
#pragma once

#include <utility>

#include "app/front_end.hpp"

namespace rollbook {

class FocusFollow {
 public:
  explicit FocusFollow(ControlList list = {}) : list_(std::move(list)) {}

  // After a frame: the controls shown now; the focus follows its control.
  void update(const ControlList& now);
  // A move by a key. The first key only shows where the focus is.
  void move(FocusMove m);
  // A press by the pointer hides the ring; the focus stays where it was.
  void hide_ring() { ring_ = false; }
  void show_ring() { ring_ = true; }

  const ControlList& list() const { return list_; }
  int index() const { return index_; }
  bool ring() const { return ring_; }
  // The focused control, or none.
  const Control* focused() const;
  // The ring's rectangle while it shows, else none.
  const Box* lit() const;

 private:
  ControlList list_;
  int index_ = -1;
  bool ring_ = false;
};

}  // namespace rollbook
