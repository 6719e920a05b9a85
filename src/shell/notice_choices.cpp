/*
 * Lays a notice's answers out as equal buttons at the right end of the notice strip. Drawing, hit
 * testing, the text's limit and the keyboard controls all take their boxes from notice_choice_box,
 * so a change there moves them together. Nothing is stored between calls.
 */
#include "shell/notice_choices.hpp"

#include "draw/font.hpp"
#include "shell/window_notice.hpp"

namespace rollbook {

namespace {

constexpr int choice_w = 48;
constexpr int choice_gap = 4;

}  // namespace

Box notice_choice_box(std::size_t i, std::size_t count) {
  // The first answer leftmost, as it is read.
  const int from_right = static_cast<int>(count - 1 - i);
  // Of two choices, choice 0 ends 4 + 1 * 52 = 56 pixels before the strip's x2, and choice 1 ends
  // 4 before it.
  const int x2 = notice_strip.x2 - 4 - from_right * (choice_w + choice_gap);
  return {x2 - choice_w + 1, notice_undo.y1, x2, notice_undo.y2};
}

int notice_choices_left(const Notice& n) {
  if (n.choices.empty()) return notice_strip.x2;
  return notice_choice_box(0, n.choices.size()).x1;
}

int notice_choice_at(const Notice& n, int x, int y) {
  // Without a text the choices take no press, even if some are still listed.
  if (n.text.empty()) return -1;
  for (std::size_t i = 0; i < n.choices.size(); ++i) {
    const Box b = notice_choice_box(i, n.choices.size());
    if (b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2) return static_cast<int>(i);
  }
  return -1;
}

void draw_notice_choices(ArtPen& pen, const Notice& n) {
  for (std::size_t i = 0; i < n.choices.size(); ++i) {
    const Box b = notice_choice_box(i, n.choices.size());
    pen.button(b);
    pen.label(b, n.choices[i], FontId::font_pixel_8, c_white);
  }
}

ControlList with_notice_choices(const ControlList& game, const Notice& n) {
  ControlList out = game;
  if (n.text.empty()) return out;
  for (std::size_t i = 0; i < n.choices.size(); ++i)
    out.add(n.choices[i], notice_choice_box(i, n.choices.size()));
  return out;
}

}  // namespace rollbook
