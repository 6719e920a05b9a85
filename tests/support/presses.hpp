// The presses the game's tests make again and again, where the screens
// draw them: the tab bar, the stats screen's reset and Strength stepper,
// and the notice's answers, which a front end gives through the face.
// A press goes to anything that takes one at (x, y): the harness or a
// test's own game over a store.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "app/front_end.hpp"
#include "front/headless/headless.hpp"

namespace rollbook::presses {

using headless::Harness;

inline constexpr int tab_y = 10;
inline constexpr int save_x = 16, profile_x = 47, make_x = 80, stats_x = 180, dice_x = 230;
inline constexpr int reset_x = 30, reset_y = 40;
inline constexpr int name_x = 150, name_y = 37;

// A press at one place, made on anything that takes a press at (x, y),
// and a value a table of cases can hold.
struct PressAt {
  int x, y;
  template <class Game>
  void operator()(Game& h) const {
    h.press(x, y);
  }
};

inline constexpr PressAt save{save_x, tab_y};
inline constexpr PressAt next_profile{profile_x, tab_y};
inline constexpr PressAt make{make_x, tab_y};
inline constexpr PressAt stats{stats_x, tab_y};
inline constexpr PressAt dice{dice_x, tab_y};
inline constexpr PressAt strength_up{215, 71};
inline constexpr PressAt strength_down{165, 71};
inline constexpr PressAt reset{reset_x, reset_y};

// The Make tab, then its toggle to the resource counters.
template <class Game>
void to_counters(Game& h) {
  make(h);
  h.press(50, 40);
}
// The name field, with the prompt's answer to it (nullopt: cancelled).
inline void rename(Harness& h, std::optional<std::string> answer) {
  h.prompt.answers.push_back(std::move(answer));
  h.press(name_x, name_y);
}

// The notice's i-th choice, which must be on offer, and its frame.
inline void choose(Harness& h, std::size_t i) {
  ASSERT_TRUE(h.face().choose(i));
  h.frames(1);
}
// The notice's Undo and its frame; false where none was offered.
inline bool undo(Harness& h) {
  const bool done = h.face().undo();
  h.frames(1);
  return done;
}

}  // namespace rollbook::presses
