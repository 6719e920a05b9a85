// The services a front end hands the game, each in its plainest correct
// form. A real front end replaces each with its platform's: a prompt that
// asks the player, a banner of its own, a live region for what is said.
#pragma once

#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook::script {

// Announcements on stdout, one a line; the last kept for the script's checks.
// (The web puts them into a live region, which a screen reader speaks.)
struct PrintedAnnouncer : Announcer {
  void announce(std::string_view line) override {
    std::printf("said: %.*s\n", static_cast<int>(line.size()), line.data());
    last = line;
  }
  std::string last;
};

// The prompt, answered by the script's `answer` lines in order; with none
// waiting it is cancelled, and a cancel gives back the initial text, as the
// game expects. A real front end asks the player here, modally.
struct ScriptedPrompt : Prompt {
  std::string ask(std::string_view caption, std::string_view initial) override {
    std::printf("asked: %.*s\n", static_cast<int>(caption.size()), caption.data());
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return std::string(initial);
    }
    std::string a = *answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<std::optional<std::string>> answers;  // nullopt: cancel
};

// The dice: the script's `dice` faces first (a check can then read a roll's
// text), then a generator seeded from the system.
struct ScriptedRandom : Random {
  void seed_from_clock() override { engine.seed(std::random_device{}()); }
  int range(int lo, int hi) override {
    if (hi < lo) return lo;
    while (!faces.empty()) {
      const int f = faces.front();
      faces.pop_front();
      if (f >= lo && f <= hi) return f;  // a face the die cannot show is passed over
    }
    return std::uniform_int_distribution<int>(lo, hi)(engine);
  }
  std::deque<int> faces;
  std::mt19937 engine;
};

// No banner to show: the game is told a small one, which it places and
// which nothing draws. A front end with a banner draws it over the
// display's bottom edge where move() puts it.
struct NoBanner : BannerService {
  void init(std::string_view) override {}
  void set_test_ads(bool, std::string_view) override {}
  void add(int, std::string_view) override {}
  double width() override { return 320; }
  double height() override { return 50; }
  void move(double, double) override {}
};

}  // namespace rollbook::script
