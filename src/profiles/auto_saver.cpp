#include "profiles/auto_saver.hpp"

#include "profiles/profile_guard.hpp"
#include "profiles/saver.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_guard.hpp"
#include "shell/game.hpp"

namespace rollbook {

bool autosave_in_settings(Game& g) {
  ByteStore* record = g.services().settings;
  if (!record) return false;
  const std::optional<std::string> bytes = record->read();
  if (!bytes) return false;
  return IniFile::parse(*bytes).number("Settings", "autosave").value_or(0) == 1;
}

std::string with_autosave_setting(const std::optional<std::string>& now, bool on) {
  // The record's other lines, comments and keys stay as they were read.
  IniFile file = IniFile::parse(now.value_or(""));
  file.set_number("Settings", "autosave", on ? 1 : 0);
  return file.serialise();
}

void AutoSaver::create(Game& g) {
  g.take_autosave(autosave_in_settings(g));
  g.take_setting_writer(&with_autosave_setting);
  if (ProfileGuard* guard = profile_guard(g)) changes_seen_ = guard->changes();
  g.add_keeper([this, &g] { keep_now(g); });
}

bool AutoSaver::may_save(Game& g) const {
  ProfileGuard* guard = profile_guard(g);
  // A write on its way lands first.
  return g.autosave() && g.unsaved() && guard && !guard->landing();
}

void AutoSaver::save(Game& g) {
  due_ = -1;
  // Read afresh: a file that cannot be read now is not replaced, nor asked
  // about (the question is the player's, answered by two presses).
  g.save_store().read();
  if (save_guard(g).kept()) return;
  // Saved on disk: nothing is unsaved now, so what else keep_now writes
  // (the recovery copy) knows it before the next frame.
  if (save_current_profile(g) && g.save_store().write_state() != WriteState::pending)
    g.set_unsaved(false);
  // The guard, which stepped already, takes the save as saved in the next frame.
  g.want_wake_at(g.clock().now_ms());
}

void AutoSaver::step(Game& g) {
  ProfileGuard* guard = profile_guard(g);
  if (!guard) return;
  const std::int64_t now = g.clock().now_ms();
  if (guard->changes() != changes_seen_) {
    changes_seen_ = guard->changes();
    due_ = now + autosave_quiet_ms;
  }
  if (due_ < 0) return;
  if (!may_save(g)) {
    due_ = -1;
    return;
  }
  if (now >= due_)
    save(g);
  else
    g.want_wake_at(due_);
}

void AutoSaver::keep_now(Game& g) {
  if (may_save(g)) save(g);
}

}  // namespace rollbook
