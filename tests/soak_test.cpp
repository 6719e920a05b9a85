// The monkey soak: random presses anywhere with any button on every screen,
// random prompt answers (any UTF-8, newlines, empty and very long texts),
// saves, profile switches, resets and restarts over the saved file, with the
// rules checked after every frame. ROLLBOOK_SOAK_PRESSES sets the number of
// presses (scripts/soak runs a million), ROLLBOOK_SOAK_SEED the seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "presets/resources.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/rooms.hpp"
#include "shell/tab_bar.hpp"
#include "support/app_checks.hpp"

#if __has_include("profiles/saver.hpp")
#define ROLLBOOK_HAS_SAVER 1
#else
#define ROLLBOOK_HAS_SAVER 0
#endif

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;
using headless::MemoryStore;

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : rng_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return below(100) < percent; }

  // Any text a user could type, and some they could not: UTF-8 of every
  // length of sequence, control characters, the INI dialect's own signs,
  // now and then a byte that is no UTF-8 at all.
  std::string text() {
    const int kind = below(100);
    std::size_t n = kind < 10 ? 0 : kind < 80 ? below(20) : kind < 98 ? below(300) : 20000;
    std::string s;
    while (s.size() < n) {
      switch (below(12)) {
        case 0:
          s += '\n';
          break;
        case 1:
          s += "\"\\=[];#<<<\r\t"[below(12)];
          break;
        case 2:
          s += "\xC3\xA9";  // é
          break;
        case 3:
          s += "\xE2\x82\xAC";  // €
          break;
        case 4:
          s += "\xF0\x9F\x8E\xB2";  // a die, outside the fonts
          break;
        case 5:
          s += static_cast<char>(below(256));  // any byte
          break;
        default:
          s += static_cast<char>(' ' + below(95));
      }
    }
    return s;
  }

  // Mostly anywhere (the edges and beyond included), often a tab or a
  // profile control, so every screen and every button is reached.
  void press(Harness& h) {
    int x, y;
    const int where = below(100);
    if (where < 12) {
      const TabLayout& t = *tabs[below(6)];
      x = t.rect.x1 + below(t.rect.w()), y = t.rect.y1 + below(t.rect.h());
    } else if (where < 16) {
      x = below(112), y = 31 + below(19);  // the Make toggle, the reset button
    } else {
      x = below(276) - 10, y = below(500) - 10;
    }
    const int b = below(10);
    h.press(x, y, b < 7 ? Button::left : b < 9 ? Button::right : Button::middle);
  }

 private:
  std::mt19937_64 rng_;
};

struct SoakCounts {
  std::uint64_t presses = 0, frames = 0, saves_checked = 0, restarts = 0, answers = 0;
  std::array<std::uint64_t, room_count> shown{};  // presses that left each screen shown
};

TEST(Soak, RandomPressesAnswersSavesAndRestartsKeepEveryRule) {
  const std::uint64_t presses = setting("ROLLBOOK_SOAK_PRESSES", 6000);
  const std::uint64_t seed = setting("ROLLBOOK_SOAK_SEED", 20261223);
  Monkey monkey(seed);
  SoakCounts n;

  auto h = std::make_unique<Harness>();
  h->random.fallback.seed(static_cast<unsigned>(seed));
  auto* probe = &checks::install_probe(h->game());

  for (std::uint64_t i = 0; i < presses; ++i) {
    SCOPED_TRACE("press " + std::to_string(i) + " with seed " + std::to_string(seed));
    if (monkey.chance(15)) {
      if (monkey.chance(20)) {
        h->prompt.answers.push_back(std::nullopt);  // cancel
      } else {
        h->prompt.answers.push_back(monkey.text());
      }
      ++n.answers;
    }
    // A restart over whatever the file holds now: the start-up load again.
    if (monkey.below(2000) == 0) {
      auto bytes = h->store.bytes;
      h = std::make_unique<Harness>(bytes);
      h->random.fallback.seed(static_cast<unsigned>(seed + i));
      probe = &checks::install_probe(h->game());
      ++n.restarts;
    }

    const int writes = h->store.writes;
    monkey.press(*h);
    ++n.presses, ++n.frames;
    if (monkey.chance(10)) {
      const int idle = 1 + monkey.below(20);
      h->frames(idle);  // flashes fade, the overlay's timer runs
      n.frames += static_cast<std::uint64_t>(idle);
    }

    ++n.shown[static_cast<std::size_t>(h->room())];
    ASSERT_EQ(probe->fault, "");
    ASSERT_EQ(checks::shown_screen_fault(h->game()), "");
    if (ROLLBOOK_HAS_SAVER && h->store.writes > writes && h->store.bytes) {
      // A save (or a reset, which deletes the section: then the file holds
      // the defaults for it and the check below is skipped).
      const SaveStore file(h->store);
      if (file.file().has_section(profile_section(known_profile(h->state().profile)))) {
        ASSERT_EQ(checks::saved_values_fault(*h->store.bytes, h->state(),
                                             h->find<ObjectMakeMaster>()->mirror),
                  "");
        ++n.saves_checked;
      }
    }
  }
  std::printf(
      "soak: %llu presses, %llu frames, %llu answers, %llu saves checked, %llu restarts, "
      "seed %llu\n",
      static_cast<unsigned long long>(n.presses), static_cast<unsigned long long>(n.frames),
      static_cast<unsigned long long>(n.answers), static_cast<unsigned long long>(n.saves_checked),
      static_cast<unsigned long long>(n.restarts), static_cast<unsigned long long>(seed));
  EXPECT_GT(probe->frames_checked, 0u);
  // The monkey went everywhere: every screen was shown many times.
  if (presses >= 2000) {
    for (int r = 1; r < room_count; ++r)
      EXPECT_GT(n.shown[static_cast<std::size_t>(r)], presses / 50)
          << room_name(static_cast<Room>(r));
  }
}

// The checks have teeth: each fault they are there for is seen.
TEST(SoakChecks, AValueOutOfItsBoundsBeforeDrawingIsSeen) {
  // A control stepping after the clamp, as a wrong step order would put one.
  struct LateWriter : Component {
    StepPhase step_phase() const override { return StepPhase::clamp; }
    void step(Game& g) override { g.state().saves = 4; }
  };
  Harness h;
  auto& probe = checks::install_probe(h.game());
  h.frames(1);
  EXPECT_EQ(probe.fault, "");
  h.game().add<LateWriter>();
  h.frames(1);
  EXPECT_EQ(probe.fault, "saves is 4 before drawing");
}

TEST(SoakChecks, TwoActiveComponentsAndAStrayMakeAreSeen) {
  Harness h;
  h.press(tab_make.rect.cx(), tab_make.rect.cy());
  h.frames(1);  // the manager picks the preset shown
  EXPECT_EQ(h.room(), Room::room_make);
  EXPECT_EQ(checks::shown_screen_fault(h.game()), "");
  auto& m = *h.find<ObjectMakeMaster>();
  m.lastmake = 3;
  EXPECT_EQ(checks::shown_screen_fault(h.game()), "make differs from lastmake");
  m.lastmake = m.make;
  m.resources->active = 1;
  EXPECT_EQ(checks::shown_screen_fault(h.game()), "2 of the manager's components are active");
}

TEST(SoakChecks, AFileThatDiffersFromMemoryInOneValueIsSeen) {
  Harness h;
  h.frames(1);
  const auto& mirror = h.find<ObjectMakeMaster>()->mirror;
  const auto saved = [&](GlobalState g, PresetRecord r) {
    MemoryStore store;
    SaveStore s(store);
    write_profile(s, 1, g, r);
    s.close();
    return *store.bytes;
  };
  EXPECT_EQ(checks::saved_values_fault(saved(h.state(), mirror), h.state(), mirror), "");

  struct Case {
    const char* fault;
    void (*change)(GlobalState&, PresetRecord&);
  };
  const Case cases[] = {
      {"strength: the file holds 11, memory 10",
       [](GlobalState& g, PresetRecord&) { g.strength = 11; }},
      {"prof24: the file holds 1, memory 0", [](GlobalState& g, PresetRecord&) { g.prof[23] = 1; }},
      {"profilename1: the file holds Profile 1\n, memory Profile 1",
       [](GlobalState& g, PresetRecord&) { g.profilename1 += '\n'; }},
      {"make10usevalue8: the file holds 1, memory 0",
       [](GlobalState&, PresetRecord& r) { r.make[9].usevalue[7] = 1; }},
      {"rn10: the file holds x, memory Resource 10",
       [](GlobalState&, PresetRecord& r) { r.rows[9].rn = "x"; }},
  };
  for (const Case& c : cases) {
    GlobalState g = h.state();
    PresetRecord r = mirror;
    c.change(g, r);
    EXPECT_EQ(checks::saved_values_fault(saved(g, r), h.state(), mirror), c.fault);
  }
  EXPECT_EQ(checks::saved_values_fault("", h.state(), mirror),
            "profile: the file holds -1, memory 1");
}

}  // namespace
}  // namespace rollbook
