#include "profiles/reset_button.hpp"

#include "profiles/profile_controls.hpp"
#include "profiles/profile_guard.hpp"
#include "profiles/readable_again.hpp"
#include "profiles/recovery_keeper.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "savefile/store_messages.hpp"
#include "shell/game.hpp"

namespace rollbook {

void ObjectReset::step(Game& g) {
  if (!g.tapped(reset_button_box, press_left)) return;
  // Not over profiles that read again but were never loaded: nothing changes.
  if (ask_if_readable_again(g)) {
    g.report_reset_failed();
    return;
  }
  GlobalState& state = g.state();
  const int n = known_profile(state.profile);
  const GlobalState before = state;
  ProfileGuard* guard = profile_guard(g);
  SaveStore s(g.save_store());
  // A profile in a file that could not be read is not deleted, and nothing
  // changes (the presets and counters neither: the manager hears it).
  if (save_guard(g).kept()) {
    g.report_reset_failed();
    g.set_notice(store_failure_text("Not reset", StoreFailure::unread, g.save_store().place()),
                 false, true);
    return;
  }
  if (guard) guard->before_reset(g);
  s.delete_section(profile_section(n));
  if (RecoveryKeeper* k = recovery_keeper(g)) k->before_write(g, n, {});
  // The section is gone, so every key reads its default: hit die 6.
  read_character_keys(s, n, state);
  // When the deletion cannot be written the profile is still in the file:
  // nothing changes, sheet, presets and counters alike (the preset manager
  // hears it from here), and the player is told why.
  const bool written = s.close();
  if (!written) {
    state = before;
    g.report_reset_failed();
  }
  if (guard) {
    guard->after_reset(g, written);
  } else if (!written) {
    tell_store_failure(g, "Not reset");
  }
  // A failure is told by the guard (or here), with its reason.
  // A write on its way is announced by the guard once it lands.
  if (written && g.save_store().write_state() != WriteState::pending)
    g.announce("Profile " + std::to_string(n) + " reset");
}

void ObjectReset::controls(const Game& g, ControlList& out) const {
  out.add("Reset profile " + std::to_string(known_profile(g.state().profile)), reset_button_box);
}

void ObjectReset::draw(Game& g) { draw_profile_number(g, reset_number_x, reset_number_y); }

}  // namespace rollbook
