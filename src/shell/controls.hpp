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
  int column = 0;    // read after the lower columns: a screen laid out in columns reads down each
  bool is_switch = false;  // a two-state control: a front end says its state, not "press"
  bool on = false;         // a switch's state
  bool operator==(const Control&) const = default;
};

// Where a key moves the focus.
enum class FocusMove { next, previous, left, right, up, down };

class ControlList {
 public:
  // Names are one line of valid UTF-8 of a sensible length, whatever a
  // profile or preset name holds.
  void add(std::string_view name, const Box& rect, int column = 0);
  // A control that is on or off (a mark, a toggle): its name says what it
  // switches, its state is `on`.
  void add_switch(std::string_view name, const Box& rect, bool on, int column = 0);
  // Read first: the one control of an overlay that takes every press.
  void add_first(std::string_view name, const Box& rect);

  // Reading order: the lowest rank first, then the lowest column; then line
  // by line from the top,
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

// Where a key that backs out (Escape) presses: inside the overlay's closer,
// at a point no other listed control holds, so the press closes the overlay
// and does nothing else, as a press on an empty spot would. False when no
// overlay is shown.
bool escape_point(const ControlList& list, int& x, int& y);

// The list as one text for a front end's page: a line per control of the
// name, a tab, the four edges separated by tabs, and a tab and the state of
// a switch ("0" off, "1" on; empty for a plain button).
std::string serialize_controls(const ControlList& list);

}  // namespace rollbook
