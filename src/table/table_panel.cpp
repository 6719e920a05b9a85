/*
 * Paints the table's two panels and converts the refill marks to and from text. Both panels run a
 * y down from the frame's title, and each row's height follows the font in use: 20 for the large
 * one, 11 for the small. draw_panel_said closes the hit-point panel and is open to other panels of
 * the same width. refills_text and read_refills use the same letters, so what one writes the other
 * reads back.
 */
#include "table/table_panel.hpp"

#include "draw/art.hpp"
#include "draw/painter.hpp"
#include "draw/utf8.hpp"
#include "shell/global_state.hpp"
#include "table/hit_points.hpp"

namespace rollbook {

namespace {

constexpr Box panel_box = table_panel_box;
constexpr int left = panel_box.x1 + 6;
constexpr int gap = 11;

const char* refill_word(Refill r) {
  return r == Refill::short_rest ? "short rest" : r == Refill::long_rest ? "long rest" : "";
}

}  // namespace

void draw_table_panel(const Canvas& under, const TableValues& t,
                      const std::array<ResourceRow, resource_rows>& counters, std::string_view said,
                      Canvas& out) {
  Painter p(out);
  draw_panel_frame(under, out, p, "At the table", "T closes");
  int y = panel_box.y1 + 28;
  p.set_font(FontId::font_pixel_16);
  p.set_colour(c_white);
  p.text(left, y, hit_points_line(t));
  y += 20;
  // Everything below the hit points is in the small font, which the 11-pixel gap and the widths
  // measured in draw_panel_said go with.
  p.set_font(FontId::font_pixel_8);
  const std::string conditions = conditions_line(t);
  p.line(left, y, "Hit dice " + format_number(t.hitdiceleft) + " / " + format_number(t.hitdicemax));
  y += gap;
  p.line(left, y, conditions.empty() ? "No conditions" : conditions);
  y += gap + 4;
  for (std::size_t r = 0; r < counters.size(); ++r) {
    const ResourceRow& row = counters[r];
    p.set_colour(c_white);
    // The name is cut to 13 code points to leave the right end of the row for the refill word.
    p.line(left, y,
           first_code_points(row.rn, 13) + " " + format_number(row.rq) + " / " +
               format_number(row.rqm));
    p.set_colour(palette::label);
    p.set_align(h_right, v_top);
    p.text(panel_box.x2 - 6, y, refill_word(refill_of(t, static_cast<int>(r))));
    // Put back before the next row, whose text is placed by its left edge.
    p.set_align(h_left, v_top);
    y += gap;
  }
  y += 4;
  p.set_colour(palette::label);
  for (const PanelKey& k : table_panel_keys) {
    p.set_colour(palette::accent);
    p.text(left, y, k.key);
    p.set_colour(c_white);
    p.text(left + 14, y, k.what);
    y += gap;
  }
  draw_panel_said(p, y + 4, said);
  p.clear_clip();
}

void draw_profile_list(const Canvas& under, const std::array<std::string, profile_count>& names,
                       int current, Canvas& out) {
  Painter p(out);
  draw_panel_frame(under, out, p, "Profiles", "P closes");
  int y = panel_box.y1 + 30;
  p.set_font(FontId::font_pixel_16);
  // Profiles count from 1 as the player sees them, the names from 0.
  for (int n = 1; n <= profile_count; ++n) {
    p.set_colour(n == current ? palette::accent : c_white);
    p.line(left, y,
           std::to_string(n) + "  " +
               first_code_points(names[static_cast<std::size_t>(n - 1)], 24) +
               (n == current ? "  (now)" : ""));
    y += 20;
  }
  p.set_font(FontId::font_pixel_8);
  p.set_colour(palette::label);
  p.line(left, y + 6, "1 to 4 picks a profile");
}

// Parts are gathered into a row until the next would pass the right edge. When "HP 31 / 31, Rage 3
// / 3, " leaves no room for the part after it, that row is drawn and the part starts the next.
void draw_panel_said(Painter& p, int y, std::string_view said) {
  p.set_colour(c_white);
  // Broken after its commas where it is too wide; a part wider still runs
  // under the panel's edge, clipped.
  const int room = panel_box.x2 - 6 - left;
  std::string row;
  std::string_view rest = said;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(", ");
    // The comma and its blank stay with the part before them, so the parts joined give `said`
    // again and each turn of the loop shortens `rest`.
    const std::string_view part =
        rest.substr(0, comma == std::string_view::npos ? rest.size() : comma + 2);
    rest.remove_prefix(part.size());
    // The test for an empty row keeps a first part that is too wide from drawing a blank line
    // above itself.
    if (!row.empty() && p.text_width(row + std::string(part)) > room) {
      p.line(left, y, row);
      y += gap;
      row.clear();
    }
    row += part;
  }
  // The loop draws a row only when another part pushes it out, so the last is still waiting here.
  if (!row.empty()) p.line(left, y, row);
}

std::string refills_text(const TableValues& t) {
  std::string out;
  for (int r = 0; r < resource_rows; ++r) {
    const Refill f = refill_of(t, r);
    out += f == Refill::short_rest ? 's' : f == Refill::long_rest ? 'l' : '-';
  }
  return out;
}

void read_refills(std::string_view text, TableValues& t) {
  for (std::size_t r = 0; r < t.rest.size(); ++r) {
    // A short text leaves the remaining counters at neither, and letters past the last counter are
    // not read: "sL-x" gives short, long, then neither for the rest.
    const char c = r < text.size() ? text[r] : '-';
    t.rest[r] = c == 's' || c == 'S'   ? static_cast<double>(Refill::short_rest)
                : c == 'l' || c == 'L' ? static_cast<double>(Refill::long_rest)
                                       : 0;
  }
}

}  // namespace rollbook
