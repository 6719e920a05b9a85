// object_make_master: the preset manager. It owns the ten roll presets and
// the resource counters for the whole run, loads them for the current
// profile, mirrors every saved value for the save, picks the one component
// that is active and runs the two make screens.
#pragma once

#include <array>

#include "draw/canvas.hpp"
#include "presets/make_roll.hpp"
#include "presets/resources.hpp"
#include "savefile/save_keys.hpp"
#include "shell/component.hpp"
#include "shell/tab_bar.hpp"

namespace rollbook {

class SaveStore;

inline constexpr Box previous_preset_box{31, 330, 62, 361};
inline constexpr Box next_preset_box{193, 330, 224, 361};
inline constexpr Box make_toggle_box{0, 31, 111, 49};

class ObjectMakeMaster : public Component {
 public:
  ObjectMakeMaster() { set_whole_run(); }
  StepPhase step_phase() const override { return StepPhase::preset_manager; }
  int draw_layer() const override { return layer_backdrop; }
  void create(Game& g) override;
  void step(Game& g) override;
  void draw(Game& g) override;

  double make = 1;      // -1 the resource counters, 0 nothing, 1-10 that preset
  double lastmake = 1;  // the preset last selected, 1-10
  double rr = 0;        // the make screen shown last: 0 presets, 1 resources
  ObjectResources* resources = nullptr;
  std::array<ObjectMakeRoll*, preset_count> presets{};  // presets[p - 1] is make<p>
  // The 290 saved values as they stood at the start of the latest step.
  PresetRecord mirror;
  int background = 0;  // 1 sprite_bg_make_1, 2 sprite_bg_make_2, 0 none (all in the art)

  ObjectMakeRoll& preset(int p) { return *presets[static_cast<std::size_t>(p - 1)]; }

  // For the profile operations' unsaved flag and Undo, through the app: the
  // saved values as they stand now, the presets and counters put back as
  // they were, and a reload of the current profile's from the file.
  void copy_to(PresetRecord& r) const;
  void put(PresetRecord r);
  void reload(Game& g);

 private:
  void refresh_mirror() { copy_to(mirror); }
  void load(const SaveStore& s, int profile);
  void select();
};

}  // namespace rollbook
