/*
 * Draws two panels over the game's picture, one for the attacks and one for the waiting bonuses,
 * each from the values passed in and with no state kept between calls. Both work downward with a
 * running y: the helpers return the row below what they drew, so a longer list or text pushes the
 * key list and the last step's line down.
 */
#include "table/attacks_panel.hpp"

#include <span>
#include <string>

#include "draw/art.hpp"
#include "draw/painter.hpp"
#include "draw/panel_frame.hpp"
#include "draw/utf8.hpp"

namespace rollbook {

namespace {

constexpr Box panel_box = table_panel_box;
constexpr int left = panel_box.x1 + 6;
constexpr int right = panel_box.x2 - 6;
constexpr int gap = 11;

// A text over as many rows as it needs, broken between words.
int wrapped(Painter& p, int y, std::string_view text) {
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(at, end - at));
    // The row is measured with the next word on it before that word is accepted. A first word goes
    // in unmeasured, so one wider than the panel stays whole.
    std::string longer = row;
    longer += ' ';
    longer += word;
    if (!row.empty() && p.text_width(longer) > right - left) {
      p.line(left, y, row);
      y += gap;
      row.clear();
    }
    row += (row.empty() ? "" : " ") + word;
    // Steps over the blank. After the last word this passes the text's end, which stops the loop.
    at = end + 1;
  }
  if (!row.empty()) p.line(left, y, row), y += gap;
  return y;
}

// Keys stand in one column and their meanings 22 pixels to the right; 4 extra rows are left below
// the list.
int keys(Painter& p, int y, std::span<const PanelKey> list) {
  for (const PanelKey& k : list) {
    p.set_colour(palette::accent);
    p.text(left, y, k.key);
    p.set_colour(c_white);
    p.text(left + 22, y, k.what);
    y += gap;
  }
  return y + 4;
}

}  // namespace

void draw_attacks_panel(const Canvas& under, const Attacks& attacks, std::string_view said,
                        Canvas& out) {
  Painter p(out);
  draw_panel_frame(under, out, p, "Attacks", {});
  int y = panel_box.y1 + 28;
  bool any = false;
  for (int k = 0; k < attack_count; ++k) {
    const Attack& a = attacks[static_cast<std::size_t>(k)];
    // An unused slot is skipped but the others keep their numbers, so the third attack still shows
    // 3 when the second is empty.
    if (!a.used()) continue;
    any = true;
    p.set_colour(palette::accent);
    // The tenth attack shows 0, matching the "1-0" in the key list: (9 + 1) % 10.
    p.text(left, y, std::to_string((k + 1) % 10));
    p.set_colour(c_white);
    p.line(left + 12, y, first_code_points(a.name, 24));
    p.set_colour(palette::label);
    p.set_align(h_right, v_top);
    p.text(right, y, first_code_points((a.hit.empty() ? "" : a.hit + ", ") + a.damage, 22));
    // Set back at once, or the next attack's number and name would be drawn leftward from the left
    // edge.
    p.set_align(h_left, v_top);
    y += gap + 2;
  }
  if (!any) p.set_colour(palette::label), p.line(left, y, "No attacks yet"), y += gap;
  y = keys(p, y + 6, attack_panel_keys);
  p.set_colour(c_white);
  wrapped(p, y, said);
  p.clear_clip();
}

void draw_bonus_panel(const Canvas& under, const BonusChips& chips, std::string_view said,
                      Canvas& out) {
  Painter p(out);
  draw_panel_frame(under, out, p, "Bonuses", {});
  int y = panel_box.y1 + 28;
  const std::string waiting = chips_waiting(chips);
  p.set_colour(waiting.empty() ? palette::label : palette::accent);
  // Wrapped because several waiting bonuses can need more than one row; the keys start below
  // however many it took.
  y = wrapped(p, y, waiting.empty() ? "None waits" : "Next d20 test: " + waiting);
  y = keys(p, y + 6, bonus_panel_keys);
  p.set_colour(c_white);
  wrapped(p, y, said);
  p.clear_clip();
}

}  // namespace rollbook
