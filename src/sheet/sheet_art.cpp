#include "sheet/sheet_art.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include "sheet/check_table.hpp"
#include "sheet/death_saves.hpp"
#include "sheet/roll_row_table.hpp"
#include "sheet/stepper_table.hpp"

namespace rollbook {

namespace {

// One rectangle per pixel; make_sprite joins the runs.
std::vector<SpriteRect> pixels(std::span<const std::string_view> rows, char ink, Colour c) {
  std::vector<SpriteRect> out;
  int y = 0;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      if (row[static_cast<std::size_t>(x)] == ink) out.push_back({x, y, x, y, c});
    ++y;
  }
  return out;
}

constexpr std::string_view ring_rows[] = {
    "............", "....####....", "..##oooo##..", "..#oooooo#..", ".#oooooooo#.", ".#oooooooo#.",
    ".#oooooooo#.", ".#oooooooo#.", "..#oooooo#..", "..##oooo##..", "....####....", "............",
};

// A sign small enough for the 9-pixel count buttons.
void small_sign(ArtPen& pen, const Box& b, bool plus) {
  const int cx = b.cx(), cy = b.cy();
  pen.fill({cx - 2, cy, cx + 2, cy}, c_white);
  if (plus) pen.fill({cx, cy - 2, cx, cy + 2}, c_white);
}

void ring(ArtPen& pen, int x, int y) { pen.painter().sprite(sprite_proficiency_circle(), 0, x, y); }

// A row's face: like a button's but with no shadow line, which would cut
// through the descenders of its words.
void row_face(ArtPen& pen, const Box& f) {
  pen.fill(f, palette::face);
  pen.frame(f, palette::border);
  pen.fill({f.x1 + 1, f.y1 + 1, f.x2 - 1, f.y1 + 1}, palette::highlight);
}

// A box whose middle line is y, for words beside numbers centred on y.
Box on_line(int x1, int x2, int y) { return {x1, y - 7, x2, y + 7}; }

}  // namespace

const Sprite& sprite_proficiency_circle() {
  static const Sprite s = [] {
    std::vector<SpriteRect> empty = pixels(ring_rows, '#', palette::highlight);
    std::vector<SpriteRect> filled = pixels(ring_rows, '#', c_green);
    for (const SpriteRect& r : pixels(ring_rows, 'o', c_green)) filled.push_back(r);
    return make_sprite(12, 12, {empty, filled});
  }();
  return s;
}

void draw_stats_art(ArtPen& pen) {
  for (const StepperLayout& s : steppers) {
    const int top = s.minus.y1;
    pen.label({8, top + 1, 92, top + 14}, s.label, FontId::font_pixel_16, palette::label, h_left);
    if (s.shows_modifier) {
      pen.label({8, top + 16, 52, top + 30}, "modifier", FontId::font_pixel_8, palette::label,
                h_left);
      pen.panel(modifier_field(s));
    } else {
      pen.label({8, top + 16, 92, top + 30}, s.hint, FontId::font_pixel_8, palette::label, h_left);
    }
    pen.panel(value_field(s));
    pen.button(s.minus);
    pen.button(s.plus);
    pen.sign(s.minus, false);
    pen.sign(s.plus, true);
  }
}

void draw_rolls_art(ArtPen& pen) {
  // Column heads over the skills' numbers, each centred on its column where
  // there is room; laid out from the right, the last ends as far inside the
  // row as the skills' names begin, and neighbours keep a word space apart.
  const CheckLayout& first = check_rows[0];
  pen.label({skill_name_x1, 35, 110, 46}, "Skill", FontId::font_pixel_8, palette::label, h_left);
  const char* heads[] = {"Roll", "Mod", "Bonus", "Total"};
  Painter& p = pen.painter();
  p.set_font(FontId::font_pixel_8);
  const int word_gap = p.text_width("a a") - 2 * p.text_width("a");
  int last_ink = first.row.x2 - (skill_name_x1 + 2 - first.row.x1);  // labels start 2 in
  for (int i = 3; i >= 0; --i) {
    const int w = p.text_width(heads[i]);
    const int left = std::min(first.text_x[static_cast<std::size_t>(i)] - w / 2, last_ink - w + 1);
    pen.label({left - 2, 35, left + w + 1, 46}, heads[i], FontId::font_pixel_8, palette::label,
              h_left);
    last_ink = left - 1 - word_gap;
  }
  for (const CheckLayout& c : check_rows) {
    ring(pen, c.mark_rect.x1, c.mark_rect.y1);
    row_face(pen, c.face);
    pen.label(c.art_box, c.art, FontId::font_pixel_8, palette::label, h_left);
    if (c.ability_short)
      pen.label(c.ability_box, c.ability_short, FontId::font_pixel_8, palette::label, h_right);
  }
  // The saving throws' heading, letter under letter left of their marks.
  pen.label({1, 355, 14, 436}, "S#A#V#E#S", FontId::font_pixel_8);

  for (const RollRowLayout& r : roll_rows) {
    pen.button(r.rect);
    pen.label(on_line(136, 192, r.text_y), r.name, FontId::font_pixel_8, palette::label, h_left);
  }

  pen.button(death_roll);
  pen.label({135, 398, 183, 435}, "Death#save", FontId::font_pixel_8);
  for (const Box& b : {successes_minus, failures_minus}) {
    pen.button(b);
    small_sign(pen, b, false);
  }
  for (const Box& b : {successes_plus, failures_plus}) {
    pen.button(b);
    small_sign(pen, b, true);
  }
  // Each row of marks has its word just above it.
  pen.label({204, 392, 251, 402}, "success", FontId::font_pixel_8, palette::label, h_left);
  pen.label({204, 412, 251, 422}, "failure", FontId::font_pixel_8, palette::label, h_left);
  for (int x : death_mark_x) {
    ring(pen, x, successes_mark_y);
    ring(pen, x, failures_mark_y);
  }
}

}  // namespace rollbook
