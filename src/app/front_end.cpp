/*
 * Puts one object between a front end and a Game. Each constructor and call below first marks its
 * duty in a log shared by the whole process, then goes to the Game or to a free function that
 * works on it. The game's state stays in the Game, so two faces on one game see the same values.
 * Calls that change something mostly leave the redraw to the caller's next frame; frame_holding
 * and save_current run one themselves.
 */
#include "app/front_end.hpp"

#include <utility>

#include "app/app.hpp"
#include "app/face_drawn.hpp"
#include "app/profile_pick.hpp"
#include "dice/typed_roll.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/saver.hpp"
#include "savefile/history_keeper.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/store_messages.hpp"
#include "shell/game.hpp"
#include "shell/title.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"

namespace rollbook {

// DutyLog uses a duty's enum value as its index, while missing() walks the rows of this table. Row
// i must therefore hold value i, which also keeps each row's index inside the log's array. With
// rows 2 and 3 swapped, i = 2 finds 3 and the build stops.
static_assert(
    [] {
      for (std::size_t i = 0; i < duty_count; ++i)
        if (static_cast<std::size_t>(duties[i].duty) != i) return false;
      return true;
    }(),
    "the duty table follows the enum, one row each");

namespace {

// Made on first use, so a mark set during another file's static initialisation still finds the log
// constructed.
DutyLog& process_log() {
  static DutyLog taken;
  return taken;
}

void take(Duty d) { process_log().take(d); }

}  // namespace

void take_duty(Duty d) { take(d); }

std::vector<DutyRow> DutyLog::missing() const {
  std::vector<DutyRow> out;
  for (const DutyRow& row : duties)
    if (!taken(row.duty)) out.push_back(row);
  return out;
}

const DutyLog& duties_taken() { return process_log(); }

// game_ is bound through owned_, so owned_ must stay declared before it in the class: members are
// initialised in declaration order, not in the order written here.
GameFace::GameFace(const Services& services)
    : owned_(make_game(services)), game_(*owned_), drawn_(std::make_unique<Drawn>()) {
  take(Duty::make_game);
  take(Duty::announcements);  // the services hold the Announcer: the type asks for one
}

// owned_ stays null here, so destroying the face leaves the game alone; the caller must keep that
// game alive for as long as the face is used. Announcements are not marked, since no services pass
// through here; announce() marks them.
GameFace::GameFace(Game& game) : game_(game), drawn_(std::make_unique<Drawn>()) {
  take(Duty::make_game);
}

// Defined here because the header only declares Game and Drawn, and unique_ptr needs the complete
// types to delete them.
GameFace::~GameFace() = default;

void GameFace::frame(const Pointer& press) {
  take(Duty::frame);
  game_.frame(press);
}

bool GameFace::idle() {
  take(Duty::idle);
  return game_.idle();
}

std::int64_t GameFace::ms_until_wake() {
  take(Duty::idle);
  const std::int64_t at = game_.wake_at_ms();
  // Tested before the subtraction: a "never" of -1 less the present time would be negative, come
  // out as 0 below, and have the front end run frames without pause.
  if (at < 0) return -1;
  const std::int64_t left = at - game_.clock().now_ms();
  // A wake at 5000 gives 200 when the clock reads 4800, and 0 when it reads 5100, for a moment
  // already past.
  return left > 0 ? left : 0;
}

std::int64_t GameFace::wake_at_ms() {
  take(Duty::idle);
  return game_.wake_at_ms();
}

const Canvas& GameFace::canvas() {
  take(Duty::canvas);
  return game_.canvas();
}

const ControlList& GameFace::controls() {
  take(Duty::controls);
  return game_.controls();
}

std::uint64_t GameFace::controls_version() {
  take(Duty::controls);
  return game_.controls_version();
}

Pointer GameFace::press_on(const Control& c) {
  take(Duty::controls);
  return Pointer{c.rect.cx(), c.rect.cy(), true, true};
}

int GameFace::move_focus(const ControlList& list, int from, FocusMove move) {
  take(Duty::controls);
  // The rollbook:: is needed: inside the class the bare name finds this member, which would call
  // itself without end.
  return rollbook::move_focus(list, from, move);
}

int GameFace::follow_focus(const ControlList& before, int focused, const ControlList& after) {
  take(Duty::controls);
  return rollbook::follow_focus(before, focused, after);
}

bool GameFace::escape_point(int& x, int& y) {
  take(Duty::controls);
  return rollbook::escape_point(game_.controls(), x, y);
}

std::string GameFace::title() {
  take(Duty::title);
  return window_title(game_);
}

const Notice& GameFace::notice() {
  take(Duty::notice_undo);
  return game_.notice();
}

bool GameFace::can_undo() {
  take(Duty::notice_undo);
  return game_.can_undo();
}

bool GameFace::undo() {
  take(Duty::notice_undo);
  return game_.undo();
}

void GameFace::tell(std::string_view text, bool is_error) {
  take(Duty::notice_undo);
  game_.set_notice(text, false, is_error);
}

bool GameFace::choose(std::size_t index) {
  take(Duty::notice_choices);
  return game_.choose(index);
}

bool GameFace::unsaved() {
  take(Duty::close_question);
  return game_.unsaved();
}

// Uses the profile's default name, not the one the player gave it, which share() puts in its text.
std::string GameFace::close_question() {
  take(Duty::close_question);
  return default_profile_name(known_profile(game_.state().profile)) + " has changes not saved";
}

const History& GameFace::history() {
  take(Duty::history);
  return game_.history();
}

void GameFace::clear_history() {
  take(Duty::history);
  // Asked first, with Undo after; a table without the keeper clears at once.
  if (HistoryKeeper* keeper = history_keeper(game_))
    keeper->ask_clear(game_);
  else
    game_.history().clear();
}

std::string GameFace::share(std::size_t index) {
  take(Duty::history);
  const auto& entries = game_.history().entries();
  // With 3 entries the last good index is 2; index 3, or any index into an empty history, gives an
  // empty string.
  if (index >= entries.size()) return {};
  GlobalState& s = game_.state();
  // The zone's offset as the clock service knows it (a browser's own).
  const HistoryEntry& e = entries[index];
  // The offset is asked for the entry's own moment, not for now, so that a roll from before a
  // daylight-saving change can keep its hour.
  return share_text(profile_name(s, known_profile(s.profile)), e,
                    game_.clock().utc_offset_minutes(e.unix_ms));
}

RollMode GameFace::roll_mode() {
  take(Duty::table_rules);
  return game_.table_rules().mode();
}

void GameFace::set_roll_mode(RollMode m) {
  take(Duty::table_rules);
  game_.table_rules().set_mode(m);
}

void GameFace::frame_holding(const Pointer& press, RollMode held) {
  take(Duty::table_rules);
  take(Duty::frame);
  TableRules& rules = game_.table_rules();
  const RollMode before = rules.mode();
  rules.set_mode(held);
  // Read after set_mode(held), so that whatever setting the choice does to the version is not
  // taken for a roll. If the frame moves it further, the mode is left as the game set it.
  const auto given = rules.version();
  game_.frame(press);
  // Not spent: the press was no d20 roll, and the choice is as it was.
  if (rules.version() == given) rules.set_mode(before);
}

int GameFace::critical_range() {
  take(Duty::table_rules);
  return rollbook::critical_range(game_.state());
}

void GameFace::set_critical_range(int range) {
  take(Duty::table_rules);
  if (range >= 18 && range <= 20) game_.state().critrange = range;
}

std::string GameFace::typed_roll(std::string_view text) {
  take(Duty::typed_roll);
  return rollbook::typed_roll(game_, text);
}

const std::vector<std::string>& GameFace::recent_typed() {
  take(Duty::typed_roll);
  return game_.table_rules().typed();
}

std::string GameFace::hit_points_line() {
  take(Duty::at_table);
  return rollbook::hit_points_line(game_.state().table);
}

// False also comes back when the profile's file reads again and a question about it has to be
// answered first; no switch is made then.
bool GameFace::pick_profile(int n) {
  take(Duty::at_table);
  return rollbook::pick_profile(game_, n);
}

std::array<std::string, profile_count> GameFace::profile_names() {
  take(Duty::at_table);
  return profile_list_names(game_);
}

int GameFace::profile() {
  take(Duty::at_table);
  return known_profile(game_.state().profile);
}

std::string GameFace::import_refusal(std::string_view bytes, std::string_view file_name) {
  take(Duty::import_export);
  return rollbook::import_refusal(bytes, file_name);
}

std::string GameFace::import_question(std::string_view file_name) {
  take(Duty::import_export);
  return rollbook::import_question(file_name);
}

bool GameFace::import_save(std::string_view bytes, std::string_view file_name) {
  take(Duty::import_export);
  // Checked here too: a front end that skipped the check loses nothing.
  if (const std::string refusal = rollbook::import_refusal(bytes, file_name); !refusal.empty()) {
    game_.set_notice(refusal, false, true);
    return false;
  }
  ProfileGuard* guard = profile_guard(game_);
  // Without a guard nothing is imported and the answer is false, with no notice set here.
  return guard && guard->import_save(game_, bytes, file_name);
}

void GameFace::import_unread(std::string_view file_name, bool too_large) {
  take(Duty::import_export);
  const std::string shown = short_file_name(file_name);
  // The shift by 20 turns bytes into whole megabytes, rounding down: a limit of 3 * 1048576 bytes
  // would read as 3 MB.
  game_.set_notice(too_large ? shown + " cannot be imported (it is larger than " +
                                   std::to_string(max_save_bytes >> 20) +
                                   " MB, the most a save may hold); nothing changed"
                             : shown + " could not be read; nothing changed",
                   false, true);
}

// Reads the save store, not the game's state, so changes not yet saved are missing from the copy.
std::optional<std::string> GameFace::export_save() {
  take(Duty::import_export);
  return game_.services().save.read();
}

// The result is held across the frame, so the answer is about the write itself. That frame goes
// straight to the game and does not mark Duty::frame: a front end that only saves still shows as
// never having taken it.
bool GameFace::save_current() {
  take(Duty::save_current);
  const bool written = save_current_profile(game_);
  game_.frame(Pointer{});  // the save taken as saved, or its failure shown
  return written;
}

void GameFace::keep_now() {
  take(Duty::recovery);
  game_.keep_now();
}

bool GameFace::autosave() {
  take(Duty::autosave);
  return game_.autosave();
}

void GameFace::set_autosave(bool on) {
  take(Duty::autosave);
  game_.set_autosave(on);
}

void GameFace::autosave_not_kept(StoreFailure why) {
  take(Duty::autosave);
  // Only a full store with autosave on switches it off. Any other failure, or a full store with
  // autosave already off, leaves the switch alone and says which way it stands.
  if (game_.autosave() && why == StoreFailure::full) {
    const ByteStore* record = game_.services().settings;
    game_.take_autosave(false);
    game_.set_notice(store_failure_text("Not saving automatically", why,
                                        record ? record->place() : StorePlace::browser),
                     false, true);
  } else {
    game_.set_notice(game_.autosave()
                         ? "Saving automatically, but this device could not remember it"
                         : "Not saving automatically, but this device could not remember it",
                     false, true);
  }
}

void GameFace::announce(std::string_view line) {
  take(Duty::announcements);
  game_.announce(line);
}

}  // namespace rollbook
