// A component: up to three handlers (create, step, draw) over plain fields,
// plus the one-frame timer the dice overlay needs.
#pragma once

#include <cstdint>

namespace rollbook {

class Game;

// The step phase runs the components in this order; within a phase, in the
// order they were made. The order matters on three presses: the profile tab
// and the reset button change the profile before the preset manager reloads,
// and the manager's screen rule runs before the Make tab picks a preset.
enum class StepPhase {
  profile_controls,   // profile tab, reset button
  preset_manager,     // the preset manager
  preset_components,  // the manager's presets and resource counters
  make_tab,           // the Make tab
  rest,               // every other control
  clamp,              // object_controller's clamp, after everything else
  watch,              // what looks at the frame's result: the unsaved flag
};

// Draw order, lowest first; within a layer, in the order they were made.
enum DrawLayer {
  layer_backdrop = 0,   // pictures over the screen's art (the make screens' backgrounds)
  layer_controls = 10,  // live values
  layer_covered = 15,   // press feedback of controls that an overlay opens over
  layer_overlay = 20,   // pictures over the controls (the dice overlay)
  layer_flash = 30,     // press feedback, over everything else
};

class Component {
 public:
  virtual ~Component() = default;

  virtual StepPhase step_phase() const { return StepPhase::rest; }
  virtual int draw_layer() const { return layer_controls; }
  virtual void create(Game&) {}
  virtual void step(Game&) {}
  virtual void draw(Game&) {}
  virtual void on_timer(Game&) {}
  // True while it changes by itself from frame to frame (a fading flash).
  virtual bool animating() const { return false; }

  // The timer fires at the start of the frame that comes `frames` frames later.
  void start_timer(int frames) { timer_ = frames; }
  bool timer_running() const { return timer_ > 0; }
  bool removed() const { return removed_; }
  // A component that lives for the whole run outlives every screen change.
  bool whole_run() const { return whole_run_; }

 protected:
  void set_whole_run() { whole_run_ = true; }

 private:
  friend class Game;
  const void* kind_ = nullptr;  // the made type's tag, for Game::find without RTTI
  int timer_ = -1;
  bool removed_ = false;
  bool whole_run_ = false;
  std::uint64_t seq_ = 0;
};

}  // namespace rollbook
