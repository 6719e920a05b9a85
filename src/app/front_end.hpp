// The one face a front end sees: every duty a front end has, each with what a
// front end that skips it loses, and every call it may make on the game.
//
// Start a new front end from src/front/template: it takes every duty below
// in the plainest correct way, runs under ctest (front_end_template_runs),
// and fails there when a duty is added here that it does not take. Copy it,
// then replace each stub with the real thing of your platform.
//
// A duty is taken by its calls: each call on the face marks its duty in the
// process's log (duties_taken()), so a run can say which it never took.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/duties.hpp"
#include "app/face_tables.hpp"
#include "draw/canvas.hpp"
#include "platform/services.hpp"
#include "shell/attack_values.hpp"
#include "shell/bonus_chips.hpp"
#include "shell/controls.hpp"
#include "shell/counts.hpp"
#include "shell/feedback.hpp"
#include "shell/table_rules.hpp"
#include "shell/table_values.hpp"
// What the face stands on and hands a front end with it: the platform's
// pieces a front end builds its services from (the data folder and its
// stores, the clock, the dice and the dice a test sets, our own banner,
// the settings' place), the in-window prompt and the window's strips, both drawn by the game, and
// the UTF-8 check a text needs before it leaves for another language.
#include "draw/utf8.hpp"
#include "platform/clock_random.hpp"
#include "platform/config_folder.hpp"
#include "platform/conflict_copies.hpp"
#include "platform/data_folder.hpp"
#include "platform/file_store.hpp"
#include "platform/house_banner.hpp"
#include "platform/house_banner_art.hpp"
#include "platform/nowhere_store.hpp"
#include "platform/queued_random.hpp"
#include "platform/system_clock.hpp"
#include "shell/prompt_session.hpp"
#include "shell/window_notice.hpp"

namespace rollbook {

class Game;

// Which duties the calls of this process have taken.
class DutyLog {
 public:
  void take(Duty d) { taken_[static_cast<std::size_t>(d)] = true; }
  bool taken(Duty d) const { return taken_[static_cast<std::size_t>(d)]; }
  // The rows of the duties never taken, in the table's order.
  std::vector<DutyRow> missing() const;

 private:
  std::array<bool, duty_count> taken_{};
};
const DutyLog& duties_taken();
// Marks a duty taken in that log (each call of the face marks its own).
void take_duty(Duty d);

// Where Save.sav and its recovery copy live on a desktop. `usual` is the
// user's data folder (XDG's); `in` names one, for a front end that asks.
SavePlace usual_save_place();
SavePlace save_place_in(const std::filesystem::path& folder);

// Save.sav and Unsaved.sav in one folder, which this copy of the app holds,
// and this device's settings (a file of its own, or none); with no place, a
// store that keeps nothing and says so at every save.
class DiskSaves {
 public:
  explicit DiskSaves(SavePlace place, std::filesystem::path settings_file = {});
  // The folder lock; false when another copy holds the folder (say so and end).
  bool hold();
  // Once held: the temporary files of killed saves swept; what was put back,
  // to tell the player ("" when nothing).
  std::string sweep();
  ByteStore& save();
  ByteStore* recovery();  // nullptr with no place
  ByteStore* settings();  // nullptr with no settings file
  ByteStore* history();   // History.txt beside Save.sav; nullptr with no place
  // Said at start where the place is not the usual one, or there is none.
  const std::string& note() const { return place_.note; }
  bool nowhere() const { return place_.file.empty(); }
  // Handover.sav beside Save.sav (the bases of handovers), and the last
  // handover's text as a file to carry: Handover.txt. nullptr with no place.
  ByteStore* handover();
  ByteStore* handover_file();
  std::filesystem::path handover_file_path() const;

 private:
  SavePlace place_;
  FileStore save_;
  FileStore recovery_;
  FileStore settings_;
  NowhereStore nowhere_;
  FileStore history_;
  FileStore handover_;
  FileStore handover_file_;
};

// What a command said: `ok` when it was carried out (its line may still say
// that nothing needed changing), else nothing changed and `text` says why.
struct Said {
  bool ok = false;
  std::string text;
};

// The hit-point panel's numbers, in the order of table_number_fields.
struct TableNumbers {
  double hp = 0, hpmax = 0, hptemp = 0, hitdiceleft = 0, hitdicemax = 0, exhaustion = 0;
  bool operator==(const TableNumbers&) const = default;
};
inline constexpr std::array<double TableNumbers::*, table_number_fields.size()> table_numbers{
    &TableNumbers::hp,          &TableNumbers::hpmax,      &TableNumbers::hptemp,
    &TableNumbers::hitdiceleft, &TableNumbers::hitdicemax, &TableNumbers::exhaustion};

// A resource counter as the refill list shows it (counter_fields).
struct CounterShown {
  std::string name;
  double value = 0, max = 0;
  Refill refill = Refill::neither;
  bool in_use = false;  // named, or counting: the list shows it before "more"
  bool operator==(const CounterShown&) const = default;
};

// The caster's panel: the slots a level (a maximum of 0 is not shown), the
// pact pool, the spellcasting numbers and concentration, with the dock's
// lines ("Slots 4 3 2", "Concentrating: Bless").
struct CasterShown {
  std::array<int, slot_levels> slot_max{}, slot_used{};
  int pact_max = 0, pact_level = 1, pact_used = 0;
  int spell_ability = 0;      // 0 none, k spell_ability_names[k - 1]
  std::string spell_numbers;  // "Spell save DC 13, spell attack +5"
  bool concentrating = false;
  std::string spell;
  std::string slots_line;
  std::string concentration_line;
  bool operator==(const CasterShown&) const = default;
};
// A handover made, and one waiting to be taken in: what it would change,
// by name, and each conflict with both values and the pick.
struct HandoverConflict {
  std::string label, here, there;
  bool there_picked = false;
  bool operator==(const HandoverConflict&) const = default;
};
struct HandoverShown {
  std::string text;     // the last one made, where this build deflates
  std::string payload;  // the same undeflated: the page makes its text
  std::string device;   // this device's name
  bool take_open = false;
  std::string take_heading;  // "From the laptop, Dec 28 21:05: Kestrel, 6 changes"
  std::vector<std::string> take_changes;
  std::vector<HandoverConflict> take_conflicts;
  bool take_stale = false;    // Take asks first
  bool take_no_base = false;  // never shared: goes into take_target
  int take_target = 1;
  bool operator==(const HandoverShown&) const = default;
};

// Everything a page or a window shows beside the canvas, by name. `version`
// moves whenever anything else in it changed: redraw only then.
struct Shown {
  std::uint64_t version = 0;
  std::string title;         // "Rollbook — Profile 1, unsaved"
  std::string window_title;  // the same, then the table's choice, the newest result...
  bool unsaved = false;
  // The notice with its Undo and its question's answers.
  std::string notice;
  bool notice_is_error = false;
  bool can_undo = false;
  std::vector<std::string> choices;
  // At the table (false in a game built without it: the rest stays empty).
  bool table = false;
  std::string hit_points_line;   // "HP 27 / 31 +5"
  std::string conditions_line;   // "Poisoned, Prone, Exhaustion 2"
  std::string conditions_brief;  // "3 conditions", where the line is too long
  TableNumbers numbers;
  std::array<bool, condition_count> conditions{};
  std::string conditions_typed;  // the set ones as typed: "poisoned,prone"
  std::array<CounterShown, resource_rows> counters{};
  std::string refills_typed;  // a letter a counter: "s-l-------"
  // The profiles by name, 1 to 4, and the one shown.
  int profile = 1;
  std::array<std::string, profile_count> profile_names;
  // The table's rules and the typed rolls offered again, newest first.
  RollMode roll_mode = RollMode::normal;
  int critical_range = 20;
  std::vector<std::string> recent_typed;
  bool autosave = false;
  // The attacks made, in order (attack_fields), and the chips that wait
  // (chip_fields), with them as one line: "Bless, +2".
  std::vector<Attack> attacks;
  BonusChips chips;
  std::string chips_line;
  // The caster's (with the table).
  CasterShown caster;
  // Handing over and taking in.
  HandoverShown handover;
  bool operator==(const Shown&) const = default;
};

// Shown as one JSON object for another language's side (a page's script):
// Shown's member names, the numbers by table_number_fields, each counter
// by counter_fields, the conditions in the order of the table's names;
// every text valid UTF-8.
std::string shown_json(const Shown& s);

// The hit-point panel and the profile list a window shows over the canvas,
// with what the last step said and the History entry a copy takes.
struct TablePanels {
  bool table = false;     // the hit-point panel shows
  bool profiles = false;  // the profile list shows
  int history_pick = 0;   // the History entry a copy takes, 0 the newest
  std::string said;       // the panel's last step
  bool attacks = false;   // the attacks panel shows
  bool bonuses = false;   // the bonus chips' panel shows
  bool caster = false;    // the caster's panel shows
  bool handover = false;  // the handover made, or the one waiting to be taken in
  bool shown() const { return table || profiles || attacks || bonuses || caster || handover; }
};

// The close question's answer: which button, and whether to save by itself
// from now on.
struct CloseReply {
  CloseAnswer answer = CloseAnswer::none;
  bool always = false;
};

// The game as a front end reaches it. Every call is one a front end may
// make; between frames unless it says otherwise. Any call is safe at any
// time and with any argument. One face lives as long as its game.
class GameFace {
 public:
  // make_game: the game with these services, started up. The services must
  // outlive the face.
  explicit GameFace(const Services& services);
  // A game made elsewhere (make_game); the face does not own it.
  explicit GameFace(Game& game);
  ~GameFace();
  GameFace(const GameFace&) = delete;
  GameFace& operator=(const GameFace&) = delete;

  // Every command of the table (face_tables.hpp) beyond a press: its number
  // checked against the row's range first (outside it nothing changes and
  // the answer says why). Then run a frame.
  Said act(Command c, int number = 0, std::string_view text = {}, std::string_view name = {});
  // The same by the command's name ("long_rest"); an unknown name is refused.
  Said act(std::string_view command, int number = 0, std::string_view text = {},
           std::string_view name = {});

  // What shows beside the canvas, made again on each call.
  const Shown& shown();

  // frame: timers, step, draw, screen switch, with at most one press.
  void frame(const Pointer& press);

  // idle: nothing would change without a press; wait for an event then.
  bool idle();
  // The milliseconds until the game wants a frame with no press (a write
  // that waits for a second of quiet): 0 now, -1 never. Wait no longer.
  std::int64_t ms_until_wake();
  // The same as the clock's time of that frame; -1 never.
  std::int64_t wake_at_ms();

  // canvas: 256 x 480 RGBA, what to show after every frame.
  const Canvas& canvas();

  // controls: the list the next press is tested against, in reading order,
  // and a count that moves whenever it changes.
  const ControlList& controls();
  std::uint64_t controls_version();
  // The press that activates a control: a left press at its centre.
  static Pointer press_on(const Control& c);
  // Tab, Shift+Tab and the arrows: where the focus goes from `from`.
  int move_focus(const ControlList& list, int from, FocusMove move);
  // Where the focus stands once the list changed.
  int follow_focus(const ControlList& before, int focused, const ControlList& after);
  // Escape: the press that closes an overlay and does nothing else; false
  // when none shows.
  bool escape_point(int& x, int& y);

  // title: "Rollbook — Profile 1, unsaved".
  std::string title();

  // notice_undo: the one line beside the canvas (its version moves with it).
  const Notice& notice();
  bool can_undo();
  bool undo();  // then run a frame
  // A line of the front end's own in the notice (where it saves, a copy made).
  void tell(std::string_view text, bool is_error = false);

  // notice_choices: the notice's answer `index` of notice().choices; then run a frame.
  bool choose(std::size_t index);

  // close_question: whether to ask at all, and what.
  bool unsaved();
  std::string close_question();  // "Profile 1 has changes not saved"

  // history: newest first.
  const History& history();
  // Asks "Clear the History ...?" (Clear or Keep); a Clear offers Undo.
  void clear_history();
  // Entry `index` (0 the newest) as shared: "Kestrel — Stealth: 17 (...), 20:41".
  std::string share(std::size_t index);

  // table_rules: the choice for the next d20, and the profile's critical range.
  RollMode roll_mode();
  void set_roll_mode(RollMode m);
  // The press's frame with a choice held down (Shift, a long press): the
  // choice goes to that press alone, and stays as it was if no d20 took it.
  void frame_holding(const Pointer& press, RollMode held);
  int critical_range();          // 20, 19 or 18
  void set_critical_range(int);  // 18 to 20; anything else is ignored

  // typed_roll: "" for a roll (in the History, announced), else what is wrong.
  std::string typed_roll(std::string_view text);
  const std::vector<std::string>& recent_typed();

  // at_table: the panel's steps are commands (act); these read.
  std::string hit_points_line();  // "HP 12/20"
  // A profile picked by name (1 to 4); false when it is the one shown.
  bool pick_profile(int n);
  std::array<std::string, profile_count> profile_names();
  int profile();  // 1 to 4

  // import_export: why these bytes are no save ("" when they are one), the
  // question to ask before, and the import itself (then run a frame).
  std::string import_refusal(std::string_view bytes, std::string_view file_name);
  std::string import_question(std::string_view file_name);
  bool import_save(std::string_view bytes, std::string_view file_name);
  // A file the front end could not read, or did not for its size: said.
  void import_unread(std::string_view file_name, bool too_large);
  // The bytes of Save.sav as kept; nullopt when there are none.
  std::optional<std::string> export_save();

  // save_current: the Save tab's save, and the frame after it; false when
  // nothing was written (the notice says why).
  bool save_current();

  // recovery: the page is hidden or the program told to end: what waits to
  // be written is written now. The start's offer comes as notice choices.
  void keep_now();

  // autosave: "Save automatically".
  bool autosave();
  void set_autosave(bool on);
  // Its setting's write failed after the store took it (a browser's lands
  // later): said as one that fails at once; switched on with no room left,
  // it is off again, for no save could land either.
  void autosave_not_kept(StoreFailure why);

  // announcements: a line of the front end's own, said as the game says its
  // own (the game's lines reach the Announcer of the services).
  void announce(std::string_view line);

  // A window that draws the canvas itself (the desktop) shows what the game
  // draws for it: the canvas with the notice strip along its bottom (the
  // text, its Undo, its answers), or under the History or a table panel
  // while one shows.
  const Canvas& window_picture(const TablePanels& panels, bool history);
  // The strip as last drawn: whether (x, y) is on it, and the answer there
  // (-1 none).
  bool on_notice(int x, int y);
  int notice_choice_at(int x, int y);
  // The controls, with the notice's answers after them.
  ControlList window_controls();
  // The close question over the dimmed game, with the item that saves by
  // itself from now on while that is off; what a left press there answers.
  const Canvas& close_picture();
  CloseReply close_reply_at(int x, int y);
  // What a second copy of the app shows before it ends: the top
  // running_rows rows of this canvas.
  static const Canvas& already_running_picture();

 private:
  struct Drawn;  // the window's pictures, kept between calls
  std::unique_ptr<Game> owned_;
  Game& game_;
  std::unique_ptr<Drawn> drawn_;
  Shown shown_;
  std::uint64_t names_key_[3] = {~0ull, 0, 0};  // when the profile names were read
};

}  // namespace rollbook
