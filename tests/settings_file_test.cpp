// This device's settings (settings.ini on the desktop, a record on the web)
// are a lossless round trip like Save.sav: turning "Save automatically" on
// or off changes its one line and keeps every other line as it was read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.hpp"
#include "app/front_end.hpp"
#include "disk_game.hpp"
#include "front/headless/headless.hpp"
#include "platform/file_store.hpp"

namespace rollbook {
namespace {

using headless::Harness;

// Checks that switching autosave rewrites one line of the stored settings and leaves the rest byte
// for byte. The first two tests run against the harness's in-memory record, one walking a table of
// starting texts and one making the record unreadable. The last builds a game over real files in a
// temporary folder and reads settings.ini back after each switch.
const std::string one_profile = "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\n";

TEST(SettingsFile, TogglingKeepsEveryOtherLine) {
  const struct {
    const char* what;
    // The off text need not equal the starting text: "Autosave = 0" comes back as "autosave=0",
    // and a line that was missing stays in the record with the value 0.
    std::string before, on, off;
  } cases[] = {
      {"comments, an unknown key and another tool's section",
       "; my settings\n[Settings]\n# the window\nscale=3\nautosave=0\n[Other tool]\nx=1\n",
       "; my settings\n[Settings]\n# the window\nscale=3\nautosave=1\n[Other tool]\nx=1\n",
       "; my settings\n[Settings]\n# the window\nscale=3\nautosave=0\n[Other tool]\nx=1\n"},
      {"no autosave line yet, CRLF line ends", "[Settings]\r\nscale=2\r\n",
       "[Settings]\r\nscale=2\r\nautosave=1\r\n", "[Settings]\r\nscale=2\r\nautosave=0\r\n"},
      {"no settings section", "theme=dark\n", "theme=dark\n\n[Settings]\nautosave=1\n",
       "theme=dark\n\n[Settings]\nautosave=0\n"},
      {"blanks around the sign, names in another case", "[settings]\nAutosave = 0\nkeep=me\n",
       "[settings]\nautosave=1\nkeep=me\n", "[settings]\nautosave=0\nkeep=me\n"},
      {"no record at all", "", "[Settings]\nautosave=1\n", "[Settings]\nautosave=0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty starting text becomes nullopt, so that case begins with no record instead of an
    // empty one.
    Harness h(one_profile, std::nullopt,
              c.before.empty() ? std::nullopt : std::optional<std::string>(c.before));
    // Autosave must start off in each case, whether the key is 0 or absent, or the first switch
    // would change nothing.
    ASSERT_FALSE(h.game().autosave());
    h.face().set_autosave(true);
    // Stops the test here if nothing was stored, since the next line dereferences the optional.
    ASSERT_TRUE(h.settings.bytes);
    EXPECT_EQ(*h.settings.bytes, c.on);
    h.face().set_autosave(false);
    EXPECT_EQ(*h.settings.bytes, c.off);
    EXPECT_FALSE(h.game().notice().is_error);
  }
}

TEST(SettingsFile, ARecordThatCannotBeReadIsNotWrittenOver) {
  const std::string mine = "; mine\n[Settings]\nscale=3\n";
  Harness h(one_profile, std::nullopt, mine);
  // Set after the harness is built, so the failure applies from here on and the switch below meets
  // it.
  h.settings.unreadable = "permission denied";
  // Taken as a baseline, so only writes made by the switch count.
  const int writes = h.settings.writes;
  h.face().set_autosave(true);
  EXPECT_TRUE(h.game().autosave()) << "on for this run";
  EXPECT_EQ(h.settings.writes, writes);
  EXPECT_EQ(*h.settings.bytes, mine);
  EXPECT_EQ(h.game().notice().text, "Saving automatically, but this device could not remember it");
}

// The desktop's settings.ini, through the file store it is written with.
TEST(SettingsFile, TheDesktopsSettingsIniKeepsItsCommentsOnDisk) {
  // Declared first and so destroyed last: the folder outlasts the stores, and they outlast the
  // game that is handed them.
  disk::TempFolder dir;
  const auto file = dir.path / "settings.ini";
  const std::string mine = "# written by hand\n[Settings]\nautosave=0 ; off for now\nzoom=2\n";
  disk::put(file, mine);
  FileStore settings(file);
  FileStore save(dir.path / "Save.sav");
  headless::ScriptedRandom random;
  headless::ScriptedPrompt prompt;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  auto game = make_game(Services{.prompt = prompt,
                                 .save = save,
                                 .random = random,
                                 .banner = banner,
                                 .announcer = announcer,
                                 .settings = &settings});
  GameFace(*game).frame(Pointer{});
  GameFace(*game).set_autosave(true);
  // The whole autosave line is replaced, so its trailing "; off for now" goes with it, while the
  // comment line above and zoom=2 stay.
  EXPECT_EQ(disk::slurp(file), "# written by hand\n[Settings]\nautosave=1\nzoom=2\n");
  GameFace(*game).set_autosave(false);
  EXPECT_EQ(disk::slurp(file), "# written by hand\n[Settings]\nautosave=0\nzoom=2\n");
}

}  // namespace
}  // namespace rollbook
