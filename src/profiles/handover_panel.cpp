/*
 * Draws the handover panel as stacked lines of text: the frame, what was last said, then either
 * the waiting handover or the link or text of the one made. One y is passed by reference through
 * the drawing helpers, each text is wrapped to the panel's width, and each line drawn moves y
 * down, so the order of calls is the order on screen.
 */
#include "profiles/handover_panel.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "draw/art.hpp"
#include "draw/painter.hpp"
#include "draw/panel_frame.hpp"
#include "draw/utf8.hpp"

namespace rollbook {

namespace {

constexpr Box panel_box = table_panel_box;
constexpr int left = panel_box.x1 + 6;
constexpr int width = panel_box.x2 - 6 - left;
constexpr int gap = 11;
constexpr int bottom = panel_box.y2 - 8;

// The lines of `text` that fit the panel's width: broken at blanks, and a
// word too long (a handover's text) by characters.
std::vector<std::string> wrapped(const Painter& p, std::string_view text) {
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = at;
    next_code_point(text, next);
    const std::string_view c = text.substr(at, next - at);
    std::string& line = lines.back();
    if (p.text_width(line + std::string(c)) > width) {
      // With "ab cd" too wide once "e" is added, the blank is at 2: "ab" stays, and "cd" opens the
      // next line and gets the "e". The rest is copied and the line cut before push_back, which
      // may move the strings and leave the reference dangling.
      const std::size_t blank = line.rfind(' ');
      std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
      if (blank != std::string::npos) line.resize(blank);
      lines.push_back(rest);
    }
    // A blank is dropped at the start of a line, so wrapped text stays flush left.
    if (!(c == " " && lines.back().empty())) lines.back() += c;
    at = next;
  }
  return lines;
}

void lines(Painter& p, int& y, std::string_view text, Colour colour) {
  p.set_colour(colour);
  for (const std::string& l : wrapped(p, text)) {
    // y never moves back up, so once it is past the bottom, later calls draw nothing either.
    if (y > bottom) return;
    p.line(left, y, l);
    y += gap;
  }
}

void waiting(Painter& p, int& y, const TakeShown& t) {
  lines(p, y, t.heading, c_white);
  if (t.stale)
    lines(p, y, "Older than one already taken from there: Enter twice takes it", palette::accent);
  if (t.no_base)
    lines(p, y, "Never shared here: it goes into profile " + std::to_string(t.target),
          palette::accent);
  y += 4;
  for (const std::string& c : t.changes) lines(p, y, c, c_white);
  for (std::size_t k = 0; k < t.conflicts.size(); ++k) {
    const ConflictShown& c = t.conflicts[k];
    // Brackets mark the picked side: "here [14], there 15" until the handover's value is picked.
    const std::string here = c.there_picked ? c.here : "[" + c.here + "]";
    const std::string there = c.there_picked ? "[" + c.there + "]" : c.there;
    std::string line = std::to_string(k + 1);
    line.append("  ").append(c.label).append(": here ").append(here);
    line.append(", there ").append(there);
    lines(p, y, line, palette::accent);
  }
  y += 4;
  lines(p, y, take_panel_keys, palette::label);
}

}  // namespace

void draw_handover_panel(const Canvas& under, const TakeShown& take, const HandedOver& made,
                         std::string_view said, Canvas& out) {
  Painter p(out);
  draw_panel_frame(under, out, p, take.open ? "Take in" : "Hand over", {});
  int y = panel_box.y1 + 28;
  if (!said.empty()) lines(p, y, said, palette::label);
  y += 4;
  if (take.open)
    waiting(p, y, take);
  else if (!made.text.empty())
    lines(p, y, made.link.empty() ? made.text : made.link, c_white);
}

}  // namespace rollbook
