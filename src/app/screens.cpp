// The screen table and the start-up components: where every room meets, so
// the rooms themselves never include each other.
#include "app/app.hpp"

#include <iterator>

#include "dice/attack_book.hpp"
#include "dice/dice_screen.hpp"
#include "platform/system_clock.hpp"
#include "presets/make_art.hpp"
#include "presets/make_master.hpp"
#include "presets/make_tab.hpp"
#include "profiles/auto_saver.hpp"
#include "profiles/loader.hpp"
#include "profiles/profile_controls.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/recovery_keeper.hpp"
#include "savefile/history_keeper.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_limits.hpp"
#include "sheet/caster_rolls.hpp"
#include "sheet/sheet_screen.hpp"
#include "shell/banner.hpp"
#include "shell/controller.hpp"
#include "shell/game.hpp"
#include "shell/game_rooms.hpp"
#include "shell/tab_bar.hpp"
#include "table/at_table.hpp"

namespace rollbook {

namespace {

// One row per screen, in the order of Room.
struct ScreenRow {
  Room room;
  const TabLayout* tab = nullptr;     // the tab drawn lit while it is shown; null for none
  void (*art)(ArtPen&) = nullptr;     // its art below the tab bar; null for none
  void (*populate)(Game&) = nullptr;  // makes its components; null for none
  bool has_tab_bar;
  const char* spoken = "";  // said when it is entered
};

// The stats screen carries the reset button and the profile name field in
// the rows the steppers leave free above them.
void draw_stats_room_art(ArtPen& pen) {
  draw_stats_art(pen);
  draw_profile_controls_art(pen);
}

void add_stats_room(Game& g) {
  add_stats_screen(g);
  add_reset_button(g);
}

// A screen under the tab bar, with the tab lit while it is shown.
constexpr ScreenRow tabbed(Room room, const TabLayout& tab, void (*art)(ArtPen&),
                           void (*populate)(Game&), const char* spoken) {
  return {room, &tab, art, populate, true, spoken};
}

// room_start is shown only while start-up runs.
constexpr ScreenRow screens[] = {
    {.room = Room::room_start, .has_tab_bar = false},
    tabbed(Room::room_dice, tab_dice, draw_dice_art, add_dice_screen, "Dice"),
    tabbed(Room::room_rolls, tab_rolls, draw_rolls_art, add_rolls_screen, "Rolls"),
    tabbed(Room::room_stats, tab_stats, draw_stats_room_art, add_stats_room, "Stats"),
    tabbed(Room::room_make, tab_make, draw_make_art, nullptr, "Roll presets"),
    tabbed(Room::room_resources, tab_make, draw_resources_art, nullptr, "Resource counters"),
};
static_assert(std::size(screens) == room_count, "one row per screen");

constexpr bool rows_in_room_order() {
  for (int i = 0; i < room_count; ++i)
    if (static_cast<int>(screens[i].room) != i) return false;
  return true;
}
static_assert(rows_in_room_order(), "row i is the screen Room(i)");

// The preset manager as the profile guard sees it.
class MasterPresets : public PresetAccess {
 public:
  explicit MasterPresets(ObjectMakeMaster& m) : master_(m) {}
  const PresetRecord& current() override {
    master_.copy_to(now_);
    return now_;
  }
  void put(const PresetRecord& r) override { master_.put(r); }
  void reload(Game& g) override { master_.reload(g); }

 private:
  ObjectMakeMaster& master_;
  PresetRecord now_;  // kept, so a copy reuses its strings' room
};

// The resource counters as the table's rests see them: the manager's own
// rows, which its mirror follows every frame.
class MasterCounters : public CounterAccess {
 public:
  explicit MasterCounters(ObjectMakeMaster& m) : master_(m) {}
  const CounterRows& rows() override { return master_.resources->rows; }
  void put(const CounterRows& r) override { master_.resources->rows = r; }

 private:
  ObjectMakeMaster& master_;
};

void add_whole_run_components(Game& g) {
  // In start-up order: the controller seeds the generator, sets the start
  // values and asks for room_dice; the load of the saved profile goes over
  // them; then the manager, which reads the stored profile number itself, and
  // the guard of unsaved changes.
  // The banner comes last: nothing depends on it.
  // Before them all, the guard of Save.sav, through which every read and
  // write goes: bytes the reader cannot take for a save are kept as they
  // are, from the first read.
  add_save_guard(g).check_reads_with(save_unreadable_reason);
  g.add<ObjectController>();
  g.add<ObjectLoader>();
  // The ones other rooms reach go into the game's parts as they are made
  // (the save guard puts itself there).
  GameParts& parts = g.parts();
  auto& master = g.add<ObjectMakeMaster>();
  parts.make_master = &master;
  // After the load and the manager: it takes the saved form they loaded.
  parts.profile_guard = &g.add<ProfileGuard>(std::make_unique<MasterPresets>(master));
  // After the guard: it saves by itself when asked to, and the unsaved
  // values the guard finds are what the copy keeps.
  g.add<AutoSaver>();
  parts.recovery_keeper = &g.add<RecoveryKeeper>();
  // After the guard, which steps first in the same phase.
  parts.at_table = &g.add<AtTable>(std::make_unique<MasterCounters>(master));
  parts.attack_book = &g.add<AttackBook>();
  // The caster's d20s are the sheet's.
  parts.at_table->caster().use_rolls(std::make_unique<SheetCasterRolls>());
  // The History kept by an earlier run, shown again.
  parts.history_keeper = &g.add<HistoryKeeper>();
  g.add<ObjectBanner>();
}

const ScreenRow& screen_row(Room r) { return screens[static_cast<int>(r)]; }

void populate_room(Game& g, Room r) {
  const ScreenRow& s = screen_row(r);
  // The last screen's save tab went with it; this one's makes itself known.
  g.parts().saver = nullptr;
  if (s.has_tab_bar) {
    // The save tab writes the preset manager's mirror, which lives for the
    // whole run: profiles never see the presets themselves.
    if (const auto* master = g.parts().make_master) add_profile_tabs(g, master->mirror);
    add_tab_bar(g);
    add_make_tab(g);
  }
  if (s.populate) s.populate(g);
  // The first screen is the start, not a change.
  if (g.rooms_entered() > 1) g.announce(s.spoken);
}

void draw_room_art(ArtPen& pen, Room r) {
  const ScreenRow& s = screen_row(r);
  pen.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, palette::background);
  if (s.has_tab_bar) draw_tab_bar_art(pen, s.tab);
  if (s.art) s.art(pen);
}

constexpr GameRooms rooms{.add_whole_run_components = add_whole_run_components,
                          .populate_room = populate_room,
                          .draw_room_art = draw_room_art,
                          // A front end without a clock of its own: the system's, in UTC.
                          .clock = system_clock};

}  // namespace

const GameRooms& rollbook_rooms() { return rooms; }

std::unique_ptr<Game> make_game(const Services& services) {
  return std::make_unique<Game>(services, rooms);
}

}  // namespace rollbook
