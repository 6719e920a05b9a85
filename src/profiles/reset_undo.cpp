// The Undo of a reset puts the profile's section back into Save.sav as the
// file is now. When the file holds a section of that profile again (written
// by hand, or by another copy of the app, since the reset), the Undo never
// replaces it unasked: the player keeps one of the two, and the other goes
// to the recovery copy, offered back from there.
#include <string>
#include <utility>

#include "profiles/profile_guard.hpp"
#include "profiles/recovery_keeper.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// The profile's section in the file as it is now, "" when it has none.
std::string section_now(Game& g, int n) {
  const SaveStore s(g.save_store());
  return s.file().section_bytes(profile_section(n));
}

}  // namespace

bool ProfileGuard::put_section_back(Game& g, const Before& b, std::string& what) {
  if (b.section.empty()) return true;  // the profile had no section: nothing was deleted
  const int n = known_profile(b.state.profile);
  const bool changed = g.save_store().read() != b.reset_bytes;
  // A section of its own written since was asked about: the Undo says what became of it.
  const std::string now = section_now(g, n);
  const bool asked = !now.empty() && now != b.section;
  SaveStore s(g.save_store());
  s.put_sections(b.section, b.section_after);
  if (!s.close()) return false;
  if (changed && !asked)
    what += " (Save.sav had changed since the reset: only " + default_profile_name(n) +
            "'s section was put back, the changes kept)";
  return true;
}

bool ProfileGuard::ask_which_section(Game& g) {
  const Before& b = offered_before_;
  if (b.section.empty()) return false;  // nothing to put back over it
  const int n = known_profile(b.state.profile);
  const std::string now = section_now(g, n);
  if (now.empty() || now == b.section) return false;
  section_before_ = std::move(offered_before_);
  section_what_ = std::move(offered_what_);
  offered_ = Pending::none;
  g.offer_choices("Save.sav has a section of " + default_profile_name(n) +
                      " written since the reset. Which one to keep? The other is kept "
                      "with the unsaved changes",
                  {"Keep Save.sav's", "Keep the reset one"}, section_question_);
  return true;
}

void ProfileGuard::keep_section(Game& g, std::size_t index) {
  Before b = std::exchange(section_before_, Before{});
  const int n = known_profile(b.state.profile);
  if (known_profile(g.state().profile) != n) return;  // another profile is shown: stale
  const ProfileValues file = [&] {
    const SaveStore s(g.save_store());
    return saved_profile(s, n);
  }();
  RecoveryKeeper* k = recovery_keeper(g);
  const std::string name = default_profile_name(n);
  if (index == 0) {
    // The file stays as it is, and its section is on screen as saved; what
    // the reset took (with what was unsaved then) is kept.
    put_character(g.state(), file.character, n);
    presets_->put(file.presets);
    pending_ = Pending::kept;
    if (!k) return;
    k->put_back(n, std::move(b.kept));
    k->keep_aside(g, n, {b.state, b.presets}, file,
                  name +
                      " is as Save.sav has it; as it was before the reset, it is kept "
                      "with the unsaved changes");
    return;
  }
  // The reset one goes back over it; the section written since is kept.
  const ProfileValues before = b.saved;
  restore(g, b, Pending::reset, std::exchange(section_what_, {}));
  if (k)
    k->keep_aside(g, n, file, before,
                  "Undone: the reset of " + name +
                      "; its section written since the reset is kept with the unsaved changes");
}

}  // namespace rollbook
