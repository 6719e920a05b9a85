/*
 * Asks the player which values to go on with when Save.sav and the running game have come apart,
 * and carries out the answer. The asking functions record the question in question_ and return
 * true, which tells the caller to stop. The answer arrives later through choose(), which checks
 * that the question still holds, then either loads from the file behind an Undo or leaves the
 * screen's values in place.
 */
#include "profiles/readable_again.hpp"

#include <string>
#include <utility>
#include <vector>

#include "profiles/profile_guard.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// The order matters: choose() takes index 0 as the load and anything else as keeping the screen.
const std::vector<std::string>& the_choices() {
  static const std::vector<std::string> choices = {"Load it", "Keep what is on screen"};
  return choices;
}

}  // namespace

bool ask_if_readable_again(Game& g) {
  ProfileGuard* guard = profile_guard(g);
  return guard && guard->ask_if_readable_again(g);
}

bool ask_if_changed_on_disk(Game& g) {
  ProfileGuard* guard = profile_guard(g);
  return guard && guard->ask_if_changed_on_disk(g);
}

// The flags are tested before the read, so a store that isn't kept costs no file access here.
bool ProfileGuard::ask_if_readable_again(Game& g) {
  GuardedStore& store = save_guard(g);
  if (!store.kept() || store.screen_kept()) return false;
  store.read();  // the file as it is now
  if (!store.readable_now()) return false;
  question_ = Question::readable;
  g.offer_choices("Save.sav can be read now:", the_choices(), *this);
  return true;
}

bool ProfileGuard::ask_if_changed_on_disk(Game& g) {
  if (save_guard(g).kept()) return false;  // the question above is the one
  const int n = known_profile(g.state().profile);
  const auto on_disk = read_saved(g, n);
  // A file without a section for this profile raises no question.
  if (!on_disk || same_values(*on_disk, saved_, n)) return false;
  question_ = Question::changed;
  question_profile_ = n;
  g.offer_choices(
      default_profile_name(n) + " changed in Save.sav since it was read:", the_choices(), *this);
  return true;
}

void ProfileGuard::choose(Game& g, std::size_t index) {
  // Cleared before acting, so an answer counts once: a second call finds Question::none and
  // returns below without effect.
  const Question q = std::exchange(question_, Question::none);
  const int n = known_profile(g.state().profile);
  if (q == Question::changed) {
    // Asked about profile 1 and answered while profile 2 is shown, 1 != 2 drops the answer.
    if (n != question_profile_) return;  // stale
    if (index == 0) {
      load_changed(g);
      return;
    }
    // The file's form is the saved one from now on: the next Save writes.
    pending_ = Pending::kept;
    g.set_notice("Save.sav is left as it is. Press Save to replace " + default_profile_name(n) +
                 " in it with what is on screen.");
    return;
  }
  GuardedStore& store = save_guard(g);
  if (q != Question::readable || !store.readable_now()) return;  // stale: the file changed again
  if (index == 0) {
    load_readable(g);
    return;
  }
  store.keep_screen();
  // Measured against the file from now on: what is on screen is unsaved
  // where it differs from the profile in it.
  pending_ = Pending::kept;
  g.set_notice("Save.sav is left as it is. To replace profile " + std::to_string(n) +
               " in it with what is on screen, press Save twice.");
}

// Replaces the current profile's values only. The snapshot must come first, since the read
// overwrites the state Undo has to bring back.
void ProfileGuard::load_changed(Game& g) {
  Before b = snapshot(g, false);
  // Drops a reason left by an earlier load_readable().
  loaded_why_.clear();
  const int n = known_profile(g.state().profile);
  {
    SaveStore s(g.save_store());
    read_character_keys(s, n, g.state());
  }
  presets_->reload(g);
  before_ = std::move(b);
  offer(g, Pending::loaded, "Loaded " + default_profile_name(n) + " from Save.sav",
        "Undone: the values from before the load are back");
  pending_ = Pending::loaded;
}

void ProfileGuard::load_readable(Game& g) {
  Before b = snapshot(g, false);
  loaded_why_ = save_guard(g).why_unread();
  save_guard(g).seen();
  load_as_start(g);
  // Filled before offer(), which takes what Undo restores from before_.
  before_ = std::move(b);
  offer(g, Pending::loaded,
        "Loaded Save.sav: profile " + std::to_string(known_profile(g.state().profile)),
        "Undone: the values from before the load are back");
  pending_ = Pending::loaded;
}

}  // namespace rollbook
