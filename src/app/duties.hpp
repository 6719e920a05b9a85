// Every duty a front end has, each with what a front end that skips it
// loses. Plain data with no game behind it, so a host tool can print it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rollbook {

// The order carries meaning: values count up from 0, so make_game is 0 and announcements, the
// last, is 20, and the rows of duties below stand in the same order. The command table gives each
// of its rows one of these duties, and GameFace::act hands that duty to take_duty before it runs
// the command. A new duty therefore needs a value here, a row at the same place in duties and
// duty_count raised by one; a duty taken out must first leave the command rows that name it.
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
// The count of the enum's values, 0 to 20, written out because an enum does not tell its own size.
// It also fixes the length of duties. Were it too small, the extra rows would not compile; were it
// too large, the array would end in rows filled with zeros, whose name and lost are null pointers
// that a tool printing the table would trip over.
inline constexpr std::size_t duty_count = 21;

// A row owns nothing: name and lost point at string literals, which live as long as the program,
// so rows can be constexpr and copied freely. The duty is kept beside its texts so that a reader
// of one row need not know its place in the array.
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
    {Duty::history,
     "the History: show it, clear it (asked in the notice), copy an entry to share; keep it "
     "across starts",
     "the last 100 results are kept but never seen or shared, or gone at the next start"},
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

}  // namespace rollbook
