// The components that steps of other rooms reach, as the app's table made
// them: each room's accessor reads its own pointer here, so no step looks
// one up by type. The engine holds the pointers and never follows them: it
// knows their names, not the rooms above it that define them.
#pragma once

namespace rollbook {

class AtTable;
class AttackBook;
class HistoryKeeper;
class ObjectMakeMaster;
class ObjectSaver;
class ProfileGuard;
class RecoveryKeeper;
class SaveGuard;

struct GameParts {
  // Made for the whole run; null where the table made none.
  SaveGuard* save_guard = nullptr;
  ObjectMakeMaster* make_master = nullptr;
  ProfileGuard* profile_guard = nullptr;
  RecoveryKeeper* recovery_keeper = nullptr;
  AtTable* at_table = nullptr;
  AttackBook* attack_book = nullptr;
  HistoryKeeper* history_keeper = nullptr;
  // The save tab of the screen shown; null on a screen without one.
  ObjectSaver* saver = nullptr;
};

}  // namespace rollbook
