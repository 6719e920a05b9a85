// Checks shared by the monkey soak and the start-up fuzz target: the rules
// that must hold after every frame whatever was pressed, typed or loaded.
#pragma once

#include <cstdint>
#include <string>

#include "shell/component.hpp"

namespace rollbook {

class Game;
struct GlobalState;
struct PresetRecord;

namespace checks {

// A whole-run component that draws first in every frame, so it sees the
// step phase's result (the clamp's included) before anything is drawn.
// It keeps the first broken rule it meets.
class FrameProbe : public Component {
 public:
  FrameProbe() { set_whole_run(); }
  int draw_layer() const override { return -1000; }
  void draw(Game& g) override;

  std::string fault;  // empty while every rule held
  std::uint64_t frames_checked = 0;
};

FrameProbe& install_probe(Game& g);

// After a frame, on the screen it leaves shown: at most one of the preset
// manager's components is active, and on room_make `make` equals `lastmake`.
std::string shown_screen_fault(const Game& g);

// Why the stored bytes do not hold exactly the values in memory for the
// profile they name: `profile`, its 37 character keys and its 290 preset and
// resource keys; empty when they do.
std::string saved_values_fault(const std::string& bytes, const GlobalState& g,
                               const PresetRecord& presets);

}  // namespace checks
}  // namespace rollbook
