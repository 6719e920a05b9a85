// The presses the game's tests make again and again, where the screens
// draw them: the tab bar, the stats screen's reset and Strength stepper.
#pragma once

#include "front/headless/headless.hpp"

namespace rollbook::presses {

using headless::Harness;

inline constexpr int tab_y = 10;
inline void save(Harness& h) { h.press(16, tab_y); }
inline void next_profile(Harness& h) { h.press(47, tab_y); }
inline void make(Harness& h) { h.press(80, tab_y); }
inline void stats(Harness& h) { h.press(180, tab_y); }
inline void strength_up(Harness& h) { h.press(215, 71); }
inline void strength_down(Harness& h) { h.press(165, 71); }
inline void reset(Harness& h) { h.press(30, 40); }

}  // namespace rollbook::presses
