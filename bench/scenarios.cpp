#include "scenarios.hpp"

#include "shell/tab_bar.hpp"

namespace rollbook::bench {

namespace {

void settle(headless::Harness& h) { h.frames(20); }  // the flashes of the setup gone

void dice(headless::Harness& h) { settle(h); }

void dice_overlay(headless::Harness& h) {
  h.state().diceamount = 40;
  for (int i = 0; i < 40; ++i) h.random.queue.push_back(10 + i % 10);  // two digits each
  h.press(190, 290);                                                   // D20
  settle(h);
}

// One new press flash a frame over the tabs in turn: as each lives 17
// frames, 17 are alive in every measured frame.
void one_more_flash(headless::Harness& h) {
  static unsigned next = 0;
  h.game().flash(tabs[next++ % std::size(tabs)]->rect);
}
void tab_flashes(headless::Harness& h) {
  for (int i = 0; i < 17; ++i) {
    one_more_flash(h);
    h.frames(1);
  }
}

constexpr Scenario all[] = {
    {"dice", "the dice screen", dice},
    {"dice_overlay_40", "the dice overlay with 40 two-digit values", dice_overlay},
    {"tab_bar_17_flashes", "the dice screen with 17 live flashes over the tabs", tab_flashes,
     one_more_flash},
};

}  // namespace

std::span<const Scenario> scenarios() { return all; }

const Scenario* find_scenario(std::string_view name) {
  for (const Scenario& s : all)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace rollbook::bench
