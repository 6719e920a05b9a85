// Any bytes as Save.sav: the start-up load and the preset manager's load,
// a few frames on every screen with the rules of every frame checked, a save
// whose bytes must hold exactly the values in memory, and the codec's
// round trip of the bytes themselves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/front_end.hpp"
#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/tab_bar.hpp"
#include "support/app_checks.hpp"
#include "table/at_table.hpp"

#if __has_include("profiles/saver.hpp")
#define ROLLBOOK_HAS_SAVER 1
#else
#define ROLLBOOK_HAS_SAVER 0
#endif

using namespace rollbook;

namespace {

void fail(const std::string& why) {
  std::fprintf(stderr, "startup_fuzz: %s\n", why.c_str());
  std::abort();
}

void check_frame(Game& g, const checks::FrameProbe& probe) {
  if (!probe.fault.empty()) fail(probe.fault);
  if (auto f = checks::shown_screen_fault(g); !f.empty()) fail(f);
}

// Presses that visit every screen and press the controls most fed by the
// file: the sheet's rows, a preset's slots and roll, the counters.
struct Stop {
  int x, y;
};
const Stop tour[] = {
    {tab_rolls.rect.cx(), 10},
    {60, 100},
    {200, 300},
    {tab_stats.rect.cx(), 10},
    {40, 120},
    {220, 300},
    {tab_make.rect.cx(), 10},
    {128, 250},
    {27, 88},
    {210, 345},
    {50, 40},  // to the counters
    {200, 120},
    {tab_dice.rect.cx(), 10},
    {190, 290},
#if ROLLBOOK_HAS_SAVER
    {tab_profile.rect.cx(), 10},  // a switch to the next profile in the file
    {tab_stats.rect.cx(), 10},
    {30, 38},  // its reset
    {tab_profile.rect.cx(), 10},
    {tab_profile.rect.cx(), 10},
    {tab_profile.rect.cx(), 10},  // back to the first
#endif
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  headless::Harness h(bytes);
  h.random.fallback.seed(size);
  checks::FrameProbe& probe = checks::install_probe(h.game());
  for (const Stop& s : tour) {
    h.press(s.x, s.y);
    check_frame(h.game(), probe);
    h.frames(1);
    check_frame(h.game(), probe);
  }

  // At the table, over whatever the file brought: each step, then Undo of a rest.
  if (AtTable* table = at_table(h.game())) {
    Game& g = h.game();
    table->hit_points(g, HitPointStep::damage, "7");
    table->hit_points(g, HitPointStep::temp, "5");
    table->hit_points(g, HitPointStep::heal, bytes.substr(0, 8));
    table->spend_hit_die(g);
    table->rest(g, Rest::short_rest);
    h.frames(1);
    check_frame(g, probe);
    const TableValues before = h.state().table;
    table->rest(g, Rest::long_rest);
    h.frames(1);
    check_frame(g, probe);
    if (!GameFace(g).undo()) fail("a long rest offers no Undo");
    h.frames(1);
    if (!(h.state().table == before)) fail("Undo of a long rest left other values");
  }

  // A save; then the file must say what memory holds.
  const auto& master = *h.find<ObjectMakeMaster>();
#if ROLLBOOK_HAS_SAVER
  const std::optional<std::string> before_save = h.store.bytes;
  h.press(tab_save.rect.cx(), tab_save.rect.cy());
  check_frame(h.game(), probe);
  // Bytes the reader does not take for a save (the file as read, or as the
  // tour's reset left it) are kept as they are: only a second press, right
  // after the question, replaces them.
  if (save_guard(h.game()).kept()) {
    if (h.store.bytes != before_save) fail("a file that could not be read was written at once");
    h.press(tab_save.rect.cx(), tab_save.rect.cy());
    check_frame(h.game(), probe);
  }
#else
  h.frames(1);  // the mirror taken at this step
  {
    SaveStore s(h.store);
    write_profile(s, known_profile(h.state().profile), h.state(), master.mirror);
    s.close();
  }
#endif
  // A file that holds these values already is left as it is.
  if (!h.store.bytes) fail("the save wrote nothing");
  if (auto f = checks::saved_values_fault(*h.store.bytes, h.state(), master.mirror); !f.empty())
    fail(f);

#if ROLLBOOK_HAS_SAVER
  // The file saved loads back to the same game: one more start-up over it.
  headless::Harness again(*h.store.bytes);
  checks::FrameProbe& probe2 = checks::install_probe(again.game());
  again.frames(2);
  check_frame(again.game(), probe2);
  if (auto f = checks::saved_values_fault(*h.store.bytes, again.state(),
                                          again.find<ObjectMakeMaster>()->mirror);
      !f.empty())
    fail("after a restart, " + f);
#endif

  // The codec: load, save, load keeps every value; a second save is the same bytes.
  const IniFile a = IniFile::parse(bytes);
  const std::string once = a.serialise();
  if (IniFile::parse(once).serialise() != once) fail("a second save differs");
  return 0;
}
