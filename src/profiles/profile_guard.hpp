// The profile guard: whether the current profile differs from its saved
// form (the unsaved flag the engine holds for the front ends), and the one
// Undo step for the last switch that dropped unsaved changes, reset or
// import. What Undo needs lives here, in memory, for the run only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/recovery_copy.hpp"
#include "savefile/save_keys.hpp"
#include "shell/component.hpp"
#include "shell/game.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

// What the guard needs of the preset manager, which the profiles never see:
// the app supplies it.
struct PresetAccess {
  virtual ~PresetAccess() = default;
  virtual const PresetRecord& current() = 0;    // the presets and counters as they stand
  virtual void put(const PresetRecord& r) = 0;  // back as they were
  virtual void reload(class Game& g) = 0;       // the current profile's, from the file
};

// The same profile values for profile n: name, sheet numbers, marks, the 290 preset fields.
bool same_values(const ProfileValues& a, const ProfileValues& b, int n);

class ProfileGuard : public Component, public UndoStep, public ChoiceStep {
 public:
  explicit ProfileGuard(std::unique_ptr<PresetAccess> presets);
  ~ProfileGuard() override;
  StepPhase step_phase() const override { return StepPhase::watch; }
  void create(Game& g) override;
  void step(Game& g) override;

  // Called by the operations, in the frame of their press.
  void before_switch(Game& g);
  void before_reset(Game& g);
  void after_reset(Game& g, bool written);
  void after_save(Game& g, bool written);

  // Replaces Save.sav with `bytes` (already checked to hold a profile) and
  // loads the profile it names, as a start would; `name` is the file's name
  // for the notice. False when the bytes could not be stored: nothing changed.
  bool import_save(Game& g, std::string_view bytes, std::string_view name);

  // Takes back the step its notice offers.
  void undo(Game& g) override;

  // Before a write (readable_again.cpp): the file that could not be read
  // reads now, or the current profile's section changed in the file since
  // it was read or saved here. Each puts its question and says true.
  bool ask_if_readable_again(Game& g);
  bool ask_if_changed_on_disk(Game& g);
  // The player's answer: "Load it" (0) or "Keep what is on screen" (1).
  void choose(Game& g, std::size_t index) override;
  // The values on screen, and a count that moves with every change of them.
  ProfileValues values_now(Game& g) { return now(g); }
  std::uint64_t changes() const { return changes_; }
  // Puts a kept profile's values over the screen's (Restore, or its Undo):
  // the change is the program's own step, so no offer ends for it.
  void put_values(Game& g, int n, const GlobalState& character, const PresetRecord& presets);

  // The saved form of the current profile, for tests.
  const ProfileValues& saved_form() const { return saved_; }
  // A write of a save, reset, import or Undo waits to land: nothing is
  // called saved yet.
  bool landing() const { return landing_.kind != Pending::none; }

 private:
  enum class Pending { none, start, switched, reset, saved, imported, loaded, kept, undone };
  // Everything a step changes: what Undo puts back.
  struct Before {
    GlobalState state;
    PresetRecord presets;
    ProfileValues saved;
    bool unsaved = false;
    std::optional<std::string> bytes;  // the file, for an import
    // For a reset: the profile's section as the file held it (its unread
    // lines too), the section before it, and the file as the reset left it.
    std::string section;
    std::optional<std::string> section_after;
    std::optional<std::string> reset_bytes;
    // What the recovery copy kept of the profile that the write made old:
    // back when the write is lost or undone.
    std::vector<KeptProfile> kept;
  };

  ProfileValues now(Game& g);
  // The saved form read from the file through the load's defaults and clamp;
  // nullopt when the file has no section for profile n.
  std::optional<ProfileValues> read_saved(Game& g, int n);
  Before snapshot(Game& g, bool with_bytes);
  void restore(Game& g, const Before& b, Pending kind, std::string what);
  // Puts the reset profile's section back into the file as it is now; what
  // Undo says is told when the file had changed since (reset_undo.cpp).
  bool put_section_back(Game& g, const Before& b, std::string& what);
  // The file holds a section of the reset profile written since the reset:
  // the Undo asks which of the two to keep, and the other goes to the
  // recovery copy, offered from there. True when it asked.
  bool ask_which_section(Game& g);
  void keep_section(Game& g, std::size_t index);
  struct SectionQuestion : ChoiceStep {
    ProfileGuard* guard = nullptr;
    void choose(Game& g, std::size_t index) override { guard->keep_section(g, index); }
  };
  SectionQuestion section_question_;
  Before section_before_;  // the reset's, while the question stands
  std::string section_what_;
  // Loads the file as a start does.
  void load_as_start(Game& g);

  // Offers Undo of `kind`, which `before_` and `what` describe.
  void offer(Game& g, Pending kind, std::string_view notice, std::string what);

  // A write the store accepted but has not yet made durable (a browser's):
  // what its step says and takes as saved waits for it to land.
  struct Landing {
    Pending kind = Pending::none;
    int profile = 1;
    ProfileValues saved;  // the saved form once it lands
    std::string notice;   // the step's notice, with its Undo for a reset or import
    std::string what;     // what that Undo says
    std::string said;     // announced once it lands ("Profile 1 saved")
    const char* lead = "Not saved";
    Before before;  // the Undo's, and what a lost write puts back
  };
  // True when the last write waits to land: `l` is then kept until it does.
  bool wait_to_land(Game& g, Landing& l);
  // What a step does after the rare presses: each once, in the frame after.
  ProfileValues saved_or_now(Game& g, int n);
  void after_save(Game& g, int n);
  void after_switch(Game& g, int n);
  void after_reset(Game& g, int n);
  // The kept landing, once the store says where it stands; true when it did.
  bool look_at_landing(Game& g);
  void land(Game& g);

  std::unique_ptr<PresetAccess> presets_;
  // The step Undo would take back: its kind, what was there, what to say.
  Pending offered_ = Pending::none;
  Before offered_before_;
  std::string offered_what_;
  ProfileValues saved_;
  ProfileValues last_;              // at the end of the last frame: a difference is a change
  std::uint64_t prompts_seen_ = 0;  // the game's count of prompts at the last frame
  Pending pending_ = Pending::none;
  Before before_;
  std::string import_name_;
  // Loads the file as a start would, the profile it names included, or the
  // current profile alone, and offers Undo, which brings back the values on screen.
  void load_readable(Game& g);
  void load_changed(Game& g);

  std::string loaded_why_;  // why the file loaded at "Load it" could not be read before
  enum class Question { none, readable, changed };
  Question question_ = Question::none;
  int question_profile_ = 0;  // the profile a "changed" question is about
  Landing landing_;
  std::uint64_t changes_ = 0;
  // What a save written this frame settled in the recovery copy, for its landing.
  std::vector<KeptProfile> saved_kept_;
};

// Profile n's character values of `from` over those of `to`.
void put_character(GlobalState& to, const GlobalState& from, int n);

// The guard of the running game, found among its components; nullptr in a
// game built without one.
ProfileGuard* profile_guard(Game& g);

// What the page asks before an import: "Replace all four profiles with the ones in NAME?"
std::string import_question(std::string_view file_name);
// Why an import of `bytes` named `file_name` is refused, or "" when it is a save.
std::string import_refusal(std::string_view bytes, std::string_view file_name);

}  // namespace rollbook
