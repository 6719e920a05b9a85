/*
 * Draws a screen's parts onto a RoomArt's canvas, each shape as overlapping fills where the later
 * ones win. Text goes through the pen's own painter, and label also notes the box and ink of what
 * it printed. The pen holds the RoomArt by reference, so the RoomArt must outlive it.
 */
#include "draw/art.hpp"

namespace rollbook {

void ArtPen::frame(Box b, Colour c) {
  fill({b.x1, b.y1, b.x2, b.y1}, c);
  fill({b.x1, b.y2, b.x2, b.y2}, c);
  fill({b.x1, b.y1, b.x1, b.y2}, c);
  fill({b.x2, b.y1, b.x2, b.y2}, c);
}

void ArtPen::panel(Box b) {
  fill(b, palette::panel);
  frame(b, palette::face);
}

void ArtPen::button(Box b, bool lit) {
  // One pixel in from the control's own rectangle, so neighbours stay apart.
  const Box f{b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1};
  fill(f, lit ? palette::face_lit : palette::face);
  frame(f, palette::border);
  fill({f.x1 + 1, f.y1 + 1, f.x2 - 1, f.y1 + 1}, palette::highlight);
  fill({f.x1 + 1, f.y2 - 1, f.x2 - 1, f.y2 - 1}, palette::panel);
}

void ArtPen::label(Box box, const std::string& text, FontId font, Colour c, int halign) {
  p_.set_font(font);
  p_.set_colour(c);
  p_.set_align(halign, v_middle);
  const int w = p_.text_width(text);
  const int h = p_.text_height(text);
  int x = box.cx();
  if (halign == h_left) x = box.x1 + 2;
  // Right-aligned text ends at x - 1, so this leaves two free columns, as the left inset does.
  if (halign == h_right) x = box.x2 - 1;
  const int y = box.cy();
  p_.text(x, y, text);
  // Repeats the painter's alignment sums, so the two must change together: centred on x = 20, a
  // text 7 wide spans columns 17 to 23.
  const int left = halign == h_left ? x : halign == h_right ? x - w : x - w / 2;
  art_.labels.push_back({text, font, box, {left, y - h / 2, left + w - 1, y - h / 2 + h - 1}});
}

void ArtPen::sign(Box b, bool plus, Colour c) {
  const int cx = b.cx(), cy = b.cy();
  fill({cx - 5, cy - 1, cx + 4, cy}, c);
  if (plus) fill({cx - 1, cy - 5, cx, cy + 4}, c);
}

}  // namespace rollbook
