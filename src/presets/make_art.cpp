/*
 * Paints the fixed faces, signs and words of the two make screens, and turns a finished painting
 * into a sprite of coloured rectangles. Each background is painted on its own canvas at first use,
 * scanned row by row and kept in a function-local static that later calls share. Faces go down
 * before the signs and labels on them, since later pixels cover earlier ones.
 */
#include "presets/make_art.hpp"

#include <vector>

#include "presets/make_master.hpp"

namespace rollbook {

namespace {

// Signs small enough for the 16-pixel count buttons.
void small_sign(ArtPen& pen, Box b, bool plus) {
  const int cx = b.cx(), cy = b.cy();
  pen.fill({cx - 3, cy - 1, cx + 2, cy}, c_white);
  if (plus) pen.fill({cx - 1, cy - 3, cx, cy + 2}, c_white);
}

// A solid triangle pointing left or right, centred in the box.
void arrow(ArtPen& pen, Box b, bool right) {
  const int cx = b.cx(), cy = b.cy();
  // Column i is 2i pixels tall, from 2 beside the tip to 12 at the base. For i from 1 to 6 both
  // directions fill the same columns, cx - 3 to cx + 2, so the pair looks balanced.
  for (int i = 0; i <= 6; ++i) {
    const int x = right ? cx + 3 - i : cx - 4 + i;
    pen.fill({x, cy - i, x, cy + i - 1}, c_white);
  }
}

// The toggle between the two make screens.
void toggle_face(ArtPen& pen, const char* to) {
  pen.button(make_toggle_box);
  pen.label({make_toggle_box.x1 + 2, 33, make_toggle_box.x2 - 2, 47}, to, FontId::font_pixel_16,
            c_white);
}

}  // namespace

void draw_make_art(ArtPen& pen) {
  toggle_face(pen, "Resources");
  pen.label({114, 33, 253, 47}, "Roll preset", FontId::font_pixel_16);
  pen.label({3, 52, 252, 64}, "- + count    USE: in the total or not", FontId::font_pixel_8);
  pen.label({3, 65, 252, 77}, "KIND: the next kind    green: counted", FontId::font_pixel_8);
  for (const SlotControls& c : slot_controls) {
    pen.button(c.minus);
    pen.button(c.plus);
    small_sign(pen, c.minus, false);
    small_sign(pen, c.plus, true);
    pen.button(c.use);
    // Only the columns follow the box; the label's rows are fixed numbers, so moving these buttons
    // up or down means changing them too.
    pen.label({c.use.x1 + 2, 115, c.use.x2 - 2, 125}, "USE", FontId::font_pixel_8);
    pen.button(c.kind);
    pen.label({c.kind.x1 + 2, 146, c.kind.x2 - 2, 156}, "KIND", FontId::font_pixel_8);
  }
  // The roll area is one big face; its lines are the slots' results.
  const Box& r = preset_roll_box;
  pen.fill(r, palette::face);
  pen.frame(r, palette::border);
  pen.fill({r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y1 + 1}, palette::highlight);
  for (std::size_t s = 0; s + 1 < slot_controls.size(); ++s) {
    // Halfway between two result lines, rounded down the screen: lines at 200 and 215 put the rule
    // at 208.
    const int y = (slot_controls[s].line_y + slot_controls[s + 1].line_y + 1) / 2;
    pen.fill({r.x1 + 2, y, r.x2 - 2, y}, palette::panel);
  }
  pen.label({r.x1 + 2, 319, r.x2 - 2, 329}, "TAP TO ROLL", FontId::font_pixel_8,
            palette::highlight);
  pen.button(previous_preset_box);
  pen.button(next_preset_box);
  arrow(pen, previous_preset_box, false);
  arrow(pen, next_preset_box, true);
  pen.button(preset_total_box);
  pen.button(preset_name_box);
  pen.label({3, 408, 252, 420}, "tap the name or the total to rename", FontId::font_pixel_8);
}

void draw_resources_art(ArtPen& pen) {
  toggle_face(pen, "Presets");
  for (const ResourceRowControls& c : resource_row_controls) {
    pen.button(c.name);
    for (const Box& b : {c.current_minus, c.current_plus, c.max_minus, c.max_plus}) pen.button(b);
    pen.sign(c.current_minus, false);
    pen.sign(c.current_plus, true);
    pen.sign(c.max_minus, false);
    pen.sign(c.max_plus, true);
    // The wells the two numbers stand in, under the lines their buttons share.
    pen.panel({c.current_minus.x1 + 1, c.name.y1 + 1, c.current_plus.x2 - 1, c.name.y2});
    pen.panel({c.max_minus.x1 + 1, c.name.y1 + 1, c.max_plus.x2 - 1, c.name.y2});
  }
  const int head = resource_row_controls.back().name.y2 + 2;
  const auto& last = resource_row_controls.back();
  pen.label({last.name.x1, head, last.name.x2, head + 11}, "tap a name to rename",
            FontId::font_pixel_8);
  pen.label({last.current_minus.x1, head, last.current_plus.x2, head + 11}, "Current",
            FontId::font_pixel_8);
  pen.label({last.max_minus.x1, head, last.max_plus.x2, head + 11}, "Max", FontId::font_pixel_8);
}

// Sweeps down the picture with the runs of the row above held in `open`, each remembering the row
// it began on. Rectangles keep the picture's own coordinates, not shifted by `top`, so the sprite
// has the full canvas size.
Sprite sprite_from_picture(const Canvas& picture, int top, Colour skip) {
  struct Run {
    int x1, x2, y1;
    Colour c;
  };
  Sprite s;
  s.width = Canvas::width;
  s.height = Canvas::height;
  std::vector<SpriteRect> rects;
  std::vector<Run> open, row;
  const auto close = [&](const Run& r, int y2) { rects.push_back({r.x1, r.y1, r.x2, y2, r.c}); };
  // Goes one row past the bottom: that row stays empty, so every run still open is closed at the
  // last real row.
  for (int y = top; y <= Canvas::height; ++y) {
    row.clear();
    for (int x = 0; y < Canvas::height && x < Canvas::width;) {
      const Colour c = picture.at(x, y);
      int end = x;
      while (end + 1 < Canvas::width && picture.at(end + 1, y) == c) ++end;
      if (c != skip) row.push_back({x, end, y, c});
      x = end + 1;
    }
    // A run that repeats the one above it (same columns, same colour) extends it.
    std::size_t i = 0;
    for (Run& r : row) {
      while (i < open.size() && open[i].x1 < r.x1) close(open[i++], y - 1);
      // Both lists run left to right, so one index walks `open` once. If columns 3 to 10 fill rows
      // 40 and 41 and row 42 has only 3 to 8, the match fails, the old run closes as rows 40 to 41
      // and the new one starts at 42.
      if (i < open.size() && open[i].x1 == r.x1 && open[i].x2 == r.x2 && open[i].c == r.c)
        r.y1 = open[i++].y1;
    }
    while (i < open.size()) close(open[i++], y - 1);
    open.swap(row);
  }
  s.frames.push_back(std::move(rects));
  return s;
}

namespace {

Sprite background_of(void (*art)(ArtPen&)) {
  RoomArt a;
  ArtPen pen(a);
  // Must be the colour skipped below, so that untouched canvas yields no rectangles; art painted
  // in this same colour drops out too.
  pen.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, palette::background);
  art(pen);
  return sprite_from_picture(a.picture, 32, palette::background);
}

}  // namespace

const Sprite& sprite_bg_make_1() {
  static const Sprite s = background_of(draw_make_art);
  return s;
}

const Sprite& sprite_bg_make_2() {
  static const Sprite s = background_of(draw_resources_art);
  return s;
}

}  // namespace rollbook
