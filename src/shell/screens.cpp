/*
 * Sets up a room in two separate passes: one adds the components that act in it, the other paints
 * its art from the background up. Both leave the start room early, so it gets neither tabs nor a
 * title. The dice room alone has components and art of its own here; the other rooms have the tabs
 * and two lines of text.
 */
#include "shell/screens.hpp"

#include "dice/dice_amount.hpp"
#include "dice/dice_art.hpp"
#include "dice/dice_controller.hpp"
#include "shell/game.hpp"
#include "shell/tab_bar.hpp"

namespace rollbook {

const char* room_name(Room r) {
  switch (r) {
    case Room::room_start:
      return "room_start";
    case Room::room_dice:
      return "room_dice";
    case Room::room_rolls:
      return "room_rolls";
    case Room::room_stats:
      return "room_stats";
    case Room::room_make:
      return "room_make";
    case Room::room_resources:
      return "room_resources";
  }
  return "?";
}

void populate_room(Game& g, Room r) {
  if (r == Room::room_start) return;  // shown only while start-up runs
  add_navigation_tabs(g);
  switch (r) {
    case Room::room_dice:
      g.add<ObjectDiceController>();
      g.add<ObjectDiceAmount>();
      break;
    // The start room has already returned above; it is listed so that the switch names every room
    // and needs no default.
    case Room::room_start:
    case Room::room_rolls:
    case Room::room_stats:
    case Room::room_make:
    case Room::room_resources:
      break;
  }
}

namespace {

// Screens whose own controls come later show their title on the plain background.
void draw_titled(ArtPen& pen, const char* title, const char* line) {
  // Both lines stay below the tab bar, which ends at row 31: the title in rows 40 to 71, the
  // smaller line in rows 76 to 92.
  pen.label({8, 40, 247, 71}, title, FontId::font_pixel_32, c_white);
  pen.label({8, 76, 247, 92}, line, FontId::font_pixel_8);
}

}  // namespace

void draw_room_art(ArtPen& pen, Room r) {
  pen.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, palette::background);
  if (r == Room::room_start) return;
  draw_tab_bar_art(pen, r);
  switch (r) {
    case Room::room_dice:
      draw_dice_art(pen);
      break;
    case Room::room_rolls:
      draw_titled(pen, "Rolls", "Skill checks and saving throws");
      break;
    case Room::room_stats:
      draw_titled(pen, "Stats", "Ability scores and profile");
      break;
    case Room::room_make:
      draw_titled(pen, "Make", "Roll presets");
      break;
    case Room::room_resources:
      draw_titled(pen, "Resources", "Resource counters");
      break;
    case Room::room_start:
      break;
  }
}

}  // namespace rollbook
