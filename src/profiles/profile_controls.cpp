#include "profiles/profile_controls.hpp"

#include "profiles/profile_tab.hpp"
#include "profiles/reset_button.hpp"
#include "profiles/saver.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"

namespace rollbook {

void add_profile_tabs(Game& g, const PresetRecord& presets) {
  g.add<ObjectSaver>(presets);
  g.add<ObjectProfile>();
}

void add_reset_button(Game& g) { g.add<ObjectReset>(); }

void draw_profile_number(Game& g, int x, int y) {
  Painter& p = g.painter();
  p.set_font(FontId::font_pixel_16);
  p.set_colour(c_white);
  p.set_align(h_centre, v_middle);
  p.text(x, y, format_number(known_profile(g.state().profile)));
}

void draw_profile_controls_art(ArtPen& pen) {
  pen.button(reset_button_box);
  // The word, left of the number the button draws at x 48.
  pen.label({3, 34, 40, 44}, "Reset", FontId::font_pixel_8, palette::label, h_left);
  // A face without a frame: the name's descenders reach its last row.
  pen.fill(profile_name_face, palette::panel);
  pen.fill({profile_name_face.x1, profile_name_face.y2, profile_name_face.x2, profile_name_face.y2},
           palette::border);
}

}  // namespace rollbook
