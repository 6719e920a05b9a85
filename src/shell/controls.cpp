/*
 * Collects the controls that components report and puts them in the order they are read out. The
 * focus functions then work with indices into such a list, moving within one or carrying an index
 * over to the next. Both follow_focus and escape_point look for an overlay's closer at index 0, so
 * the list must go through sort_reading_order first. The text form at the end relies on names
 * having been cleaned when they were added.
 */
#include "shell/controls.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "draw/utf8.hpp"

namespace rollbook {

namespace {

// More than any name needs; a profile name may be 100,000 characters long.
constexpr std::size_t name_code_points = 160;

// The UTF-8 is made valid before the cut, which counts code points. Replacing single bytes is then
// harmless, since every byte of a multibyte character is 0x80 or above.
std::string one_line(std::string_view name) {
  std::string s = first_code_points(valid_utf8(name), name_code_points);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return s;
}

// Edges are included, hence the + 1: rows 10 to 20 and 15 to 30 share 6. Boxes that lie apart give
// 0, not a negative count.
int shared_rows(const Box& a, const Box& b) {
  return std::max(0, std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1);
}

// An insertion sort, stable: the lists are a few dozen long, and it is
// much smaller in the web build than the library's.
template <class Less>
void sort_stably(std::vector<Control>& v, std::size_t from, Less less) {
  // Entries before `from` stay put, so one line can be sorted at the end of a longer list. `less`
  // must be strict, or equal entries would swap and lose their order.
  for (std::size_t i = from + 1; i < v.size(); ++i)
    for (std::size_t j = i; j > from && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

}  // namespace

void ControlList::add(std::string_view name, const Box& rect, int column) {
  items_.push_back({one_line(name), rect, 0, column});
}

void ControlList::add_switch(std::string_view name, const Box& rect, bool on, int column) {
  items_.push_back({one_line(name), rect, 0, column, true, on});
}

// Rank -1 sorts ahead of the default 0, and a negative rank is also how an overlay's closer is
// recognised later.
void ControlList::add_first(std::string_view name, const Box& rect) {
  items_.push_back({one_line(name), rect, -1});
}

void ControlList::sort_reading_order() {
  sort_stably(items_, 0, [](const Control& a, const Control& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.column != b.column) return a.column < b.column;
    if (a.rect.y1 != b.rect.y1) return a.rect.y1 < b.rect.y1;
    return a.rect.x1 < b.rect.x1;
  });
  // Lines: each begins at the topmost control left, and takes every later
  // control of its rank and column that shares at least half of the smaller height.
  std::vector<Control> out;
  std::vector<bool> taken(items_.size(), false);
  out.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (taken[i]) continue;
    const std::size_t line_start = out.size();
    const Control& anchor = items_[i];
    for (std::size_t j = i; j < items_.size(); ++j) {
      if (taken[j] || items_[j].rank != anchor.rank || items_[j].column != anchor.column) continue;
      const Box& r = items_[j].rect;
      // Half is rounded up: a smaller height of 15 needs 8 shared rows.
      const int need = (std::min(anchor.rect.h(), r.h()) + 1) / 2;
      if (j != i && shared_rows(anchor.rect, r) < need) continue;
      taken[j] = true;
      out.push_back(items_[j]);
    }
    sort_stably(out, line_start,
                [](const Control& a, const Control& b) { return a.rect.x1 < b.rect.x1; });
  }
  // The anchor refers into items_, so the list is replaced only after the last line is built.
  items_ = std::move(out);
}

int move_focus(const ControlList& list, int from, FocusMove move) {
  const int n = static_cast<int>(list.size());
  if (n == 0) return -1;
  if (from < 0 || from >= n)
    return move == FocusMove::previous ? n - 1 : 0;  // the first key shows the focus
  if (move == FocusMove::next) return (from + 1) % n;
  // Adding n keeps the remainder from going negative: from 0 of 5 this gives 4.
  if (move == FocusMove::previous) return (from + n - 1) % n;
  // Centres in half pixels, so odd widths stay exact.
  const Box& a = list[static_cast<std::size_t>(from)].rect;
  const long ax = a.x1 + a.x2, ay = a.y1 + a.y2;
  long best_cost = LONG_MAX;
  int best = from;
  for (int i = 0; i < n; ++i) {
    if (i == from) continue;
    const Box& b = list[static_cast<std::size_t>(i)].rect;
    const long dx = (b.x1 + b.x2) - ax, dy = (b.y1 + b.y2) - ay;
    long along = 0, across = 0;
    switch (move) {
      case FocusMove::left:
        along = -dx, across = dy;
        break;
      case FocusMove::right:
        along = dx, across = dy;
        break;
      case FocusMove::up:
        along = -dy, across = dx;
        break;
      case FocusMove::down:
        along = dy, across = dx;
        break;
      default:
        break;
    }
    // Controls behind the focus or level with it are no candidates; if none remain, `best` is
    // still `from`.
    if (along <= 0) continue;
    // A control 40 along and 10 across costs 60 and beats one 70 straight ahead. On a tie the
    // earlier in the list wins.
    const long cost = along + 2 * std::labs(across);
    if (cost < best_cost) best_cost = cost, best = i;
  }
  return best;
}

int follow_focus(const ControlList& before, int focused, const ControlList& after) {
  if (after.size() == 0 || focused < 0 || focused >= static_cast<int>(before.size())) return -1;
  const Control& was = before[static_cast<std::size_t>(focused)];
  // Where several controls share a name, the first in reading order gets the focus.
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i].name == was.name) return static_cast<int>(i);
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i].rect == was.rect) return static_cast<int>(i);
  // An overlay that opened takes the focus: it is read first.
  if (after[0].rank < 0) return 0;
  long best_d = LONG_MAX;
  int best = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const Box& b = after[i].rect;
    const long dx = (b.x1 + b.x2) - (was.rect.x1 + was.rect.x2);
    const long dy = (b.y1 + b.y2) - (was.rect.y1 + was.rect.y2);
    // Squared distances rank the same as true ones, so no root is needed.
    const long d = dx * dx + dy * dy;
    if (d < best_d) best_d = d, best = static_cast<int>(i);
  }
  return best;
}

// x and y are written only on success. False also comes back when other controls cover the closer
// completely.
bool escape_point(const ControlList& list, int& x, int& y) {
  if (list.size() == 0 || list[0].rank >= 0) return false;
  const Box& closer = list[0].rect;
  const auto free = [&](int px, int py) {
    for (std::size_t i = 1; i < list.size(); ++i)
      if (const Box& r = list[i].rect; r.x1 <= px && px <= r.x2 && r.y1 <= py && py <= r.y2)
        return false;
    return true;
  };
  // Its centre where that is free, else the first free point row by row.
  if (free(closer.cx(), closer.cy())) {
    x = closer.cx(), y = closer.cy();
    return true;
  }
  for (int py = closer.y1; py <= closer.y2; ++py)
    for (int px = closer.x1; px <= closer.x2; ++px)
      if (free(px, py)) {
        x = px, y = py;
        return true;
      }
  return false;
}

// Names hold no tabs or line breaks by now, so each line splits cleanly into six fields; a plain
// button's last one is empty.
std::string serialize_controls(const ControlList& list) {
  std::string s;
  for (const Control& c : list.items()) {
    s += c.name;
    for (int v : {c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2}) s += '\t' + std::to_string(v);
    s += '\t';
    if (c.is_switch) s += c.on ? '1' : '0';
    s += '\n';
  }
  return s;
}

}  // namespace rollbook
