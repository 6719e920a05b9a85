// The controls of the screen shown, as the game hands them to a front end:
// one name and one rectangle each, reported by every component from the same
// layout table it tests its presses against. A front end lays focusable
// elements over them (screen readers, keyboard) and presses their centre to
// activate one: the game cannot tell that press from a tap.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "draw/canvas.hpp"

namespace rollbook {

struct Control {
  std::string name;  // what it does, with its value where it has one: "Strength 14, plus"
  Box rect;          // canvas pixels, edges included
  int rank = 0;      // read before the rest when lower: a control that closes an overlay
  bool operator==(const Control&) const = default;
};

// Where a key moves the focus.
enum class FocusMove { next, previous, left, right, up, down };

class ControlList {
 public:
  // Names are one line of valid UTF-8 of a sensible length, whatever a
  // profile or preset name holds.
  void add(std::string_view name, const Box& rect);
  // Read first: the one control of an overlay that takes every press.
  void add_first(std::string_view name, const Box& rect);

  // Reading order: the lowest rank first; then line by line from the top,
  // a line being the controls that share most of the first one's rows, and
  // left to right along a line.
  void sort_reading_order();

  const std::vector<Control>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  const Control& operator[](std::size_t i) const { return items_[i]; }
  void clear() { items_.clear(); }
  bool operator==(const ControlList&) const = default;

 private:
  std::vector<Control> items_;
};

// The control the focus goes to from `from` (an index into `list`), or
// `from` when there is none that way. Tab order wraps; the arrows go to the
// nearest control whose centre lies that way, weighing distance across the
// direction twice as much as along it.
int move_focus(const ControlList& list, int from, FocusMove move);

// Where the focus stands after the list changed: on the control of the same
// name, else on the one of the same rectangle (a value changed its name),
// else on an overlay's closer, else on the one nearest the old centre; -1
// when nothing was focused or nothing is left.
int follow_focus(const ControlList& before, int focused, const ControlList& after);

// The list as one text for a front end's page: a line per control of the
// name, a tab, and the four edges separated by tabs.
std::string serialize_controls(const ControlList& list);

}  // namespace rollbook
