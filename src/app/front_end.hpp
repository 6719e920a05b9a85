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

#include "draw/canvas.hpp"
#include "platform/data_folder.hpp"
#include "platform/file_store.hpp"
#include "platform/nowhere_store.hpp"
#include "platform/services.hpp"
#include "shell/controls.hpp"
#include "shell/counts.hpp"
#include "shell/feedback.hpp"
#include "shell/table_rules.hpp"
#include "table/at_table.hpp"

namespace rollbook {

class Game;

enum class Duty : std::uint8_t {
  make_game,
  frame,
  idle,
  canvas,
  controls,
  title,
  notice_undo,
  notice_choices,
  close_question,
  history,
  table_rules,
  typed_roll,
  at_table,
  import_export,
  save_current,
  recovery,
  autosave,
  data_folder,
  folder_lock,
  sweep,
  announcements,
};
inline constexpr std::size_t duty_count = 21;

struct DutyRow {
  Duty duty;
  const char* name;
  const char* lost;  // what a front end that skips it loses, in one line
};

// Every duty, in the order of the enum.
inline constexpr std::array<DutyRow, duty_count> duties{{
    {Duty::make_game, "make the game from its services (prompt, save bytes, random, banner...)",
     "nothing runs; a prompt that never asks keeps every typed name, number and amount unchanged"},
    {Duty::frame, "run a frame with at most one press; the next press waits for the next frame",
     "a quick double tap is one press, or a press is lost"},
    {Duty::idle, "wait while idle, and run a frame at the wake time",
     "a core burnt while nothing moves, or the recovery copy and the autosave never written"},
    {Duty::canvas, "show the canvas after every frame, scaled by whole steps, its shape kept",
     "the player sees nothing, or blurred or stretched pixels"},
    {Duty::controls, "the controls: focus, Tab and the arrows, Enter, Escape backs out",
     "no keyboard or screen-reader use; the focus jumps when the list changes"},
    {Duty::title, "the title: the profile on screen and whether it is unsaved",
     "the player cannot tell which profile is shown or that its changes are not saved"},
    {Duty::notice_undo, "show the notice, and offer the Undo it names (and Ctrl+Z)",
     "failed saves go unseen; a dropped switch, a reset or an import cannot be taken back"},
    {Duty::notice_choices, "the notice's questions as buttons: Restore / Discard, Load it / Keep",
     "the recovery copy is never offered back and a changed file is never asked about"},
    {Duty::close_question, "at close with unsaved changes ask Save / Discard / Cancel",
     "closing throws unsaved changes away without a word"},
    {Duty::history, "the History: show it, clear it, copy an entry to share",
     "the last 100 results are kept but never seen or shared"},
    {Duty::table_rules, "advantage and disadvantage (a held modifier), the critical range",
     "every d20 is rolled plain and every attack crits on 20 alone"},
    {Duty::typed_roll, "a field or key for typed rolls (4d6kh3), the recent ones offered again",
     "only the dice screen's rolls"},
    {Duty::at_table, "the hit-point panel, rests and conditions; a profile picked by name",
     "hit points, hit dice, rests and conditions cannot be kept at the table"},
    {Duty::import_export, "import a Save.sav (checked, asked) and export the one kept",
     "the save cannot move between devices or be backed up"},
    {Duty::save_current, "a Save of the front end's own (the close question's Save)",
     "the close question cannot save; only the Save tab does"},
    {Duty::recovery, "keep what waits at once when hidden or told to end (keep_now)",
     "unsaved work dies with the program, and is not offered back at the next start"},
    {Duty::autosave, "the \"Save automatically\" switch, in the settings of this device",
     "the player cannot have changes saved by themselves"},
    {Duty::data_folder, "Save.sav in the user's data folder, or said that it cannot save",
     "the save lands in the working folder, or nowhere without a word"},
    {Duty::folder_lock, "one copy of the app per data folder (a lock, or the web's tab lock)",
     "two copies write one save and one loses the other's work"},
    {Duty::sweep, "at start, sweep what killed saves left and put a cut-short write back",
     "temporary files pile up, and a save cut short in place stays cut"},
    {Duty::announcements, "say every announcement (a live region, a speaker, stdout)",
     "a player who cannot see the canvas hears no result"},
}};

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
  // Said at start where the place is not the usual one, or there is none.
  const std::string& note() const { return place_.note; }
  bool nowhere() const { return place_.file.empty(); }

 private:
  SavePlace place_;
  FileStore save_;
  FileStore recovery_;
  FileStore settings_;
  NowhereStore nowhere_;
};

// The game as a front end reaches it. Every call is one a front end may
// make; between frames unless it says otherwise. Any call is safe at any
// time and with any argument.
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

  // at_table: each returns the line it said. Then run a frame.
  std::string hit_points(HitPointStep step, std::string_view typed);
  std::string spend_hit_die();
  std::string rest(Rest kind);
  std::string toggle_condition(int k);
  std::string set_exhaustion(int level);
  std::string set_refill(int row, Refill r);
  std::string set_conditions(std::string_view typed);
  std::string set_refills(std::string_view typed);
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

  // announcements: a line of the front end's own, said as the game says its
  // own (the game's lines reach the Announcer of the services).
  void announce(std::string_view line);

 private:
  std::unique_ptr<Game> owned_;
  Game& game_;
};

}  // namespace rollbook
