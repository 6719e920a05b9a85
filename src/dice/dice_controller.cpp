#include "dice/dice_controller.hpp"

#include <algorithm>
#include <vector>

#include "shell/game.hpp"
#include "shell/largest_first.hpp"

namespace rollbook {

void ObjectDiceController::create(Game&) {
  view = 0;
  dice = 0;
  dicetotal = 0;
}

void ObjectDiceController::step(Game& g) {
  // A press while the overlay is shown only closes it, in the next frame.
  if (view == 1 && g.pressed_in(overlay_closer, press_left)) start_timer(1);
  // The roll opens the overlay over the button, so its flash goes beneath it.
  for (const DieButton& b : die_buttons) {
    if (view == 0 && g.tapped(b.rect, press_left, layer_covered)) {
      roll(g, b.faces, b.trailing_blank);
      break;
    }
  }
  double& faces = g.state().dcustomn;
  bool changed = false;
  if (view == 0 && faces > 1 && g.tapped(custom_fewer, press_left)) faces -= 1, changed = true;
  if (view == 0 && faces < 40 && g.tapped(custom_more, press_left)) faces += 1, changed = true;
  if (changed) g.announce("Custom die D" + format_number(faces));
  if (view == 0 && g.tapped(custom_die, press_left)) roll(g, whole_in(faces, 1, 40), false);
}

void ObjectDiceController::on_timer(Game&) { view = 0; }

void ObjectDiceController::controls(const Game& g, ControlList& out) const {
  // The overlay closes on the press after the one that opened it, whatever
  // its timer: the controls under it wait until it has gone.
  if (view == 1) {
    out.add_first("Close roll", overlay_closer);
    return;
  }
  for (const DieButton& b : die_buttons) out.add("D" + std::to_string(b.faces), b.rect);
  const std::string faces = format_number(g.state().dcustomn);
  out.add("Custom die, D" + faces, custom_die);
  out.add("Custom die faces, " + faces + ", more", custom_more);
  out.add("Custom die faces, " + faces + ", fewer", custom_fewer);
}

void ObjectDiceController::roll(Game& g, int faces, bool trailing_blank) {
  view = 1;
  dice = faces;
  // A load may have brought any number this frame, before the clamp ran.
  const int amount = whole_in(g.state().diceamount, 1, static_cast<int>(max_diceamount));
  // Kept as doubles, as a preset's values are: one sort in the code, not two.
  std::vector<double> values(static_cast<std::size_t>(amount));
  for (double& v : values) v = g.random().range(1, faces);
  sort_largest_first(values);
  dicetotal = 0;
  list.clear();
  std::string said;  // the values as a listener hears them: "6, 4, 2"
  for (std::size_t i = 0; i < values.size(); ++i) {
    dicetotal += values[i];
    if (i > 0) list += '+', said += ", ";
    const std::string v = std::to_string(static_cast<int>(values[i]));
    list += v;
    said += v;
  }
  if (trailing_blank) list += ' ';
  // A 20-faced die's naturals are called, the custom die's of 20 faces too.
  const auto naturals = [&](int face) {
    return faces == 20 ? static_cast<int>(std::count(values.begin(), values.end(), face)) : 0;
  };
  g.result(std::to_string(amount) + "D" + std::to_string(faces) + ": " + format_number(dicetotal) +
               " (" + said + ")",
           natural_call(naturals(20), naturals(1)));
}

void ObjectDiceController::draw(Game& g) {
  Painter& p = g.painter();
  p.set_colour(c_white);
  p.set_align(h_centre, v_middle);
  p.set_font(custom_die_label.font);
  p.text(custom_die_label.x, custom_die_label.y, "D" + format_number(g.state().dcustomn));
  for (const DieButton& b : die_buttons) {
    p.set_font(b.label.font);
    p.text(b.label.x, b.label.y, "D" + std::to_string(b.faces));
  }
}

}  // namespace rollbook
