/*
 * Paints the History as a panel over a dimmed copy of the current picture, leaving that picture
 * itself untouched. Rows run newest first, each with its local time, until the panel is full;
 * older entries are then left out.
 */
#include "shell/history_panel.hpp"

#include <ctime>
#include <string>

#include "draw/art.hpp"
#include "draw/painter.hpp"

namespace rollbook {

namespace {

std::string clock_time(std::int64_t unix_ms) {
  const std::time_t t = static_cast<std::time_t>(unix_ms / 1000);
  std::tm local{};
  const std::tm* got = std::localtime(&t);
  // localtime's result is shared storage, so it is copied; on null the zeroed tm prints 00:00:00.
  if (got) local = *got;
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
  return buf;
}

// Corners are inclusive, so width - 7 leaves six pixels free, as on the left.
constexpr Box panel_box{6, 6, Canvas::width - 7, Canvas::height - 7};
constexpr int line_gap = 12;

}  // namespace

void draw_history_panel(const Canvas& under, const History& history, Canvas& out, int chosen) {
  out.copy_from(under);
  out.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, palette::background, 0.85);
  out.fill(panel_box, palette::border);
  out.fill({panel_box.x1 + 1, panel_box.y1 + 1, panel_box.x2 - 1, panel_box.y2 - 1},
           palette::panel);
  Painter p(out);
  p.set_align(h_left, v_top);
  p.set_font(FontId::font_pixel_16);
  p.set_colour(c_white);
  p.text(panel_box.x1 + 6, panel_box.y1 + 5, "History");
  p.set_font(FontId::font_pixel_8);
  p.set_colour(palette::label);
  p.set_align(h_right, v_top);
  p.text(panel_box.x2 - 6, panel_box.y1 + 8, "H closes");
  p.set_align(h_left, v_top);
  int y = panel_box.y1 + 28;
  if (history.entries().empty()) p.text(panel_box.x1 + 6, y, "No results yet.");
  p.set_clip({panel_box.x1 + 2, panel_box.y1 + 2, panel_box.x2 - 3, panel_box.y2 - 3});
  int at = 0;
  for (const HistoryEntry& e : history.entries()) {
    if (y + line_gap > panel_box.y2 - 4) break;
    // Counts from 0, the newest; a negative chosen marks no row. The bar spans y - 2 to y + 9,
    // twelve pixels like line_gap, so neighbouring bars would meet without overlapping. It is
    // filled before the text, which would otherwise be covered.
    if (at++ == chosen)
      out.fill({panel_box.x1 + 2, y - 2, panel_box.x2 - 2, y + 9}, palette::selection);
    p.set_colour(palette::label);
    p.text(panel_box.x1 + 6, y, clock_time(e.unix_ms));
    p.set_colour(c_white);
    // A line too long for the panel runs under its edge, clipped.
    p.line(panel_box.x1 + 54, y, e.line);
    y += line_gap;
  }
  p.clear_clip();
}

}  // namespace rollbook
