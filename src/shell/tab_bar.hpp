// The tab bar along the top edge, rows 0 to 31.
#pragma once

#include "draw/art.hpp"
#include "shell/component.hpp"
#include "shell/rooms.hpp"

namespace rollbook {

class Game;

enum class TabKind {
  save,     // object_saver
  profile,  // object_profile, which draws the profile number on its face
  screen,   // opens the screen it names (object_make opens one of two)
};

struct TabLayout {
  const char* label;
  Box rect;
  TabKind kind;
  Room shows = Room::room_start;  // for a screen tab: the screen it opens
  // How its face shows the label: the rows it is centred in and its font,
  // and a picture above it where the tab has one.
  int label_top = 3, label_bottom = 26;
  FontId font = FontId::font_pixel_16;
  void (*icon)(ArtPen& pen, const Box& tab) = nullptr;
};

// A tiny floppy disk, for the save tab.
void draw_save_icon(ArtPen& pen, const Box& tab);

// Left to right, without gap or overlap from x 0 to 255. The save and
// profile tabs print their label small and low: the disk, or the profile
// number that the profile tab draws itself, stands above it.
inline constexpr TabLayout tab_save{.label = "Save",
                                    .rect = {0, 0, 31, 31},
                                    .kind = TabKind::save,
                                    .label_top = 18,
                                    .label_bottom = 28,
                                    .font = FontId::font_pixel_8,
                                    .icon = draw_save_icon};
inline constexpr TabLayout tab_profile{.label = "Prof",
                                       .rect = {32, 0, 62, 31},
                                       .kind = TabKind::profile,
                                       .label_top = 18,
                                       .label_bottom = 28,
                                       .font = FontId::font_pixel_8};
inline constexpr TabLayout tab_make{
    .label = "Make", .rect = {63, 0, 110, 31}, .kind = TabKind::screen, .shows = Room::room_make};
inline constexpr TabLayout tab_rolls{.label = "Rolls",
                                     .rect = {111, 0, 158, 31},
                                     .kind = TabKind::screen,
                                     .shows = Room::room_rolls};
inline constexpr TabLayout tab_stats{.label = "Stats",
                                     .rect = {159, 0, 206, 31},
                                     .kind = TabKind::screen,
                                     .shows = Room::room_stats};
inline constexpr TabLayout tab_dice{
    .label = "Dice", .rect = {207, 0, 255, 31}, .kind = TabKind::screen, .shows = Room::room_dice};
inline constexpr const TabLayout* tabs[] = {&tab_save,  &tab_profile, &tab_make,
                                            &tab_rolls, &tab_stats,   &tab_dice};
// The reset button under the save and profile tabs on the stats screen: the
// preset manager reloads on a press there as well as on the profile tab.
inline constexpr Box reset_button_box{0, 32, 63, 45};
// The tabs that only move between screens: object_rolls, object_stats, object_dice.
inline constexpr const TabLayout* navigation_tabs[] = {&tab_rolls, &tab_stats, &tab_dice};

// A navigation tab: one kind, configured by its row.
class NavigationTab : public Component {
 public:
  explicit NavigationTab(const TabLayout& tab) : tab(tab) {}
  void step(Game& g) override;
  void controls(const Game& g, ControlList& out) const override;

  const TabLayout& tab;
};

// The navigation tabs of a screen that carries the tab bar.
void add_tab_bar(Game& g);

// The faces of all six tabs; `lit` is the one of the screen shown (or none).
void draw_tab_bar_art(ArtPen& pen, const TabLayout* lit);

}  // namespace rollbook
