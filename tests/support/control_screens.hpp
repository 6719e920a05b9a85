// The screens the control tests reach, how they are reached, and the
// names a control list reads out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "front/headless/headless.hpp"
#include "shell/controls.hpp"

namespace rollbook::control_screens {

using headless::Harness;

// How each screen is reached from the start, and what it must list.
struct ScreenCase {
  const char* name;
  std::vector<std::pair<int, int>> presses;
  Room room;
};

inline const ScreenCase screens[] = {
    {"dice", {}, Room::room_dice},
    {"dice overlay", {{190, 90}}, Room::room_dice},
    {"rolls", {{134, 16}}, Room::room_rolls},
    {"stats", {{182, 16}}, Room::room_stats},
    {"make", {{86, 16}}, Room::room_make},
    {"resources", {{86, 16}, {50, 40}}, Room::room_resources},
};

// A game on the screen, every flash faded, no value at a bound where a
// refused press would change nothing.
inline void reach(Harness& h, const ScreenCase& s) {
  h.state().diceamount = 5;
  h.state().dcustomn = 10;
  h.state().proficiency = 3;
  h.state().hitdice = 6;
  for (auto [x, y] : s.presses) {
    h.press(x, y);
    h.frames(20);
  }
  ASSERT_EQ(h.room(), s.room) << s.name;
}

inline std::vector<std::string> names(const ControlList& list) {
  std::vector<std::string> out;
  for (const Control& c : list.items()) out.push_back(c.name);
  return out;
}

inline const Control* named(const ControlList& list, const std::string& name) {
  for (const Control& c : list.items())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace rollbook::control_screens
