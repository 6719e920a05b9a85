/*
 * Hit-tests and draws the close question's extra item, both from the same box, so the area pressed
 * matches the button drawn.
 */
#include "shell/close_autosave.hpp"

#include "draw/font.hpp"

namespace rollbook {

bool on_close_autosave(int x, int y) {
  const Box& b = close_autosave;
  return b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2;
}

// The result refers to art.picture, so it must not outlive art.
const Canvas& with_close_autosave(const Canvas& question, RoomArt& art) {
  art.picture.copy_from(question);
  art.labels.clear();
  ArtPen pen(art);
  pen.fill(close_autosave_panel, palette::panel);
  pen.frame(close_autosave_panel, palette::border);
  pen.button(close_autosave);
  pen.label(close_autosave, "Save, and from now on automatically (S)", FontId::font_pixel_8,
            c_white);
  return art.picture;
}

}  // namespace rollbook
