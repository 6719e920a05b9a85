// Hostile Save.sav files through the real file store in a temporary folder:
// the app starts, shows what it should, and a save keeps every section and
// every unread line of the original, or is refused and says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "disk_game.hpp"
#include "presets/make_master.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using namespace disk;
using presses::next_profile;
using presses::reset;
using presses::save;
using presses::stats;

// Three profiles as the app writes them, profile 2 current, with names.
std::string three_profiles() {
  headless::Harness h;
  for (int n = 1; n <= 3; ++n) {
    // Profile 1 is the one a fresh start is on, so the first round saves without switching.
    if (n > 1) next_profile(h);
    // Profiles 1, 2 and 3 get strength 11, 12 and 13, so a strength read back tells which profile
    // it came from.
    h.state().strength = 10 + n;
    h.find<ObjectMakeMaster>()->preset(1).def.name = "Blade " + std::to_string(n);
    save(h);
  }
  next_profile(h);
  next_profile(h);
  next_profile(h);  // back on 2
  // This last save makes profile 2 the current one in the file, which is why the rows built on it
  // expect profile 2 and strength 12.
  save(h);
  return *h.store.bytes;
}

// The search goes on after the text just put in, so "\n" to "\r\n" does not find its own newline
// again: a hit at 5 continues at 7. `from` must not be empty, or the loop never ends.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// Puts the byte order mark first, then each character as two bytes with a zero high byte: "A" is
// 41 00 in little endian, 00 41 in big. That holds for ASCII input only.
std::string utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) {
    out += little ? c : '\0';
    out += little ? '\0' : c;
  }
  return out;
}

// `bytes` is a function, so a row that needs three_profiles() runs its harness inside the test and
// not while the table is set up at static initialisation.
struct Hostile {
  const char* name;
  std::function<std::string()> bytes;
  double profile, strength, hitdice;  // what the start shows
};

// The line under test stands before hitdice=8, so a start that shows 8 also proves that reading
// went on after it.
std::string edited(const std::string& line) {
  return "[Save]\nprofile=1\n[Save1]\n" + line + "\nhitdice=8\n";
}

// Where a row leaves a key out, the default is expected: section_case has no hitdice and shows 6,
// the two hit die rows have no strength and show 10.
const Hostile readable[] = {
    {"cr_only", [] { return replaced(three_profiles(), "\n", "\r"); }, 2, 12, 6},
    {"crlf", [] { return replaced(three_profiles(), "\n", "\r\n"); }, 2, 12, 6},
    {"utf16_le", [] { return utf16(three_profiles(), true); }, 2, 12, 6},
    {"utf16_be", [] { return utf16(three_profiles(), false); }, 2, 12, 6},
    {"plus_sign", [] { return edited("strength=+14"); }, 1, 14, 8},
    {"comment_semicolon", [] { return edited("strength=14 ; buffed"); }, 1, 14, 8},
    {"comment_hash", [] { return edited("strength=14 # buffed"); }, 1, 14, 8},
    {"colon", [] { return edited("strength: 14"); }, 1, 14, 8},
    {"key_case", [] { return edited("Strength=14"); }, 1, 14, 8},
    {"section_case", [] { return std::string("[save]\nProfile=1\n[save1]\nSTRENGTH=14\n"); }, 1, 14,
     6},
    {"both_cases_merge_first_wins",
     [] { return std::string("[Save1]\nstrength=14\n[save1]\nstrength=3\nhitdice=8\n"); }, 1, 14,
     8},
    {"too_small_is_zero", [] { return edited("strength=1e-400"); }, 1, 0, 8},
    {"hit_die_half", [] { return std::string("[Save1]\nhitdice=.5\n"); }, 1, 10, 1},
    {"hit_die_tiny", [] { return std::string("[Save1]\nhitdice=1e-300\n"); }, 1, 10, 1},
    {"unread_lines",
     [] {
       // The second strength in [Save1] loses to the first, so 13 is shown and not 18. The
       // strength=5 follows a header without its "]" and must not count for any profile.
       return std::string(
           "; my character sheet\n[Save]\nprofile=1\n[Save1]\nstrength=13\njust a note\n"
           "strength=18\n# more notes\n[Save2\nstrength=5\n[Save3]\nwisdom=4\n???\n");
     },
     1, 13, 6},
};

class HostileFiles : public testing::TestWithParam<Hostile> {};

// Each row goes through a start, a save and a second start on the saved file. The notice must stay
// empty throughout: these forms are odd, but they are read without complaint.
TEST_P(HostileFiles, StartShowSaveAndKeepWhatWasNotWritten) {
  const Hostile& c = GetParam();
  const TempFolder temp;
  const fs::path file = temp.path / "Save.sav";
  const std::string original = c.bytes();
  put(file, original);
  DiskGame g(file);
  EXPECT_EQ(g.notice().text, "");
  EXPECT_EQ(g.state().profile, c.profile);
  EXPECT_EQ(g.state().strength, c.strength);
  EXPECT_EQ(g.state().hitdice, c.hitdice);
  // The stats screen shows the hit die as a whole number of faces.
  stats(g);
  save(g);
  EXPECT_EQ(g.notice().text, "");
  const std::string saved = slurp(file);
  ASSERT_FALSE(saved.empty());
  // ASCII text in UTF-16 has a zero in every character, so a single zero byte would give the old
  // encoding away.
  EXPECT_EQ(saved.find('\0'), std::string::npos) << "written as UTF-8";
  EXPECT_FALSE(saved.starts_with("\xFF\xFE") || saved.starts_with("\xFE\xFF"));
  // Read the way the app reads it, UTF-16 and all.
  expect_kept(original, saved, "Save" + std::to_string(static_cast<int>(c.profile)));
  DiskGame again(file);
  EXPECT_EQ(again.state().strength, c.strength);
  EXPECT_EQ(again.state().hitdice, c.hitdice);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, testing::ValuesIn(readable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileFiles, UnreadLinesStayInTheirPlaceAndAResetTakesOnlyItsOwn) {
  const TempFolder temp;
  const fs::path file = temp.path / "Save.sav";
  put(file, "[Save1]\nstrength=13\nnote one\n[Save1\nnote two\n[Save3]\n? x\nwisdom=4\n");
  DiskGame g(file);
  save(g);
  const std::string saved = slurp(file);
  // A text that is not found gives npos, the largest value, so a check with it on the left of
  // EXPECT_LT fails.
  const auto at = [&](const std::string& s) { return saved.find(s); };
  EXPECT_LT(at("[Save1]\nstrength=13\nnote one\n"), at("rn10=")) << "the keys it adds come after";
  EXPECT_LT(at("rn10="), at("\n[Save1\nnote two\n[Save3]\n"));
  EXPECT_NE(saved.find("\n[Save3]\n? x\nwisdom=4\n"), std::string::npos) << "byte for byte";
  // A reset deletes its own section's lines, not those after a header
  // without its "]", which belong to none.
  stats(g);
  reset(g);
  // From here on the name means this string and hides the press helper, so the reset has to be
  // pressed before it.
  const std::string reset = slurp(file);
  EXPECT_EQ(reset.find("note one"), std::string::npos);
  EXPECT_NE(reset.find("[Save1\nnote two\n"), std::string::npos);
  EXPECT_NE(reset.find("? x"), std::string::npos);
}

// A read that fails, through the file store's seam (root reads any file, so
// permissions alone cannot make one).
class FailingRead : public FileCalls {
 public:
  // Counts failed reads too. EACCES is what the notices put into words as "permission denied".
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    ++reads;
    if (failing) return EACCES;
    return real.read_file(p, limit, out);
  }
  // The other calls go to the real disk, so a write that should have been refused would change the
  // file and show in the byte comparisons.
  int create_new(const fs::path& p, bool& taken) override { return real.create_new(p, taken); }
  bool set_mode(int fd, unsigned mode) override { return real.set_mode(fd, mode); }
  bool write(int fd, std::string_view b) override { return real.write(fd, b); }
  bool flush(int fd) override { return real.flush(fd); }
  bool close(int fd) override { return real.close(fd); }
  bool rename(const fs::path& a, const fs::path& b) override { return real.rename(a, b); }
  void flush_folder(const fs::path& f) override { real.flush_folder(f); }
  void remove(const fs::path& p) override { real.remove(p); }

  // True from the start, because the game already reads the file while it is being constructed.
  bool failing = true;
  int reads = 0;
  FileCalls& real = system_file_calls();
};

TEST(UnreadableSave, StartsOnDefaultsSaysSoAndKeepsTheFileUntilSaveIsPressedTwice) {
  const TempFolder temp;
  const fs::path file = temp.path / "Save.sav";
  const std::string original = three_profiles();
  put(file, original);
  FailingRead calls;
  DiskGame g(file, calls);
  // The file holds profile 2 with strength 12, so 1 and 10 can only be the defaults.
  EXPECT_EQ(g.state().profile, 1);
  EXPECT_EQ(g.state().strength, 10);
  EXPECT_TRUE(g.notice().is_error);
  EXPECT_EQ(g.notice().text,
            "Save.sav could not be read (permission denied). Rollbook started with the default "
            "values and leaves the file as it is. To replace it with this profile, press Save "
            "twice.");
  EXPECT_EQ(calls.reads, 3)
      << "the start-up load, the preset manager and the profile guard, one read each";
  // The path of an import or an undo: refused too, and said so.
  EXPECT_FALSE(g.game->save_store().replace("[Save]\nprofile=1\n"));
  EXPECT_EQ(g.game->save_store().failure(), StoreFailure::unread);
  EXPECT_EQ(slurp(file), original);

  // Neither a reset nor a switch nor a first press of Save writes.
  stats(g);
  g.state().strength = 15;
  g.game->find<ObjectMakeMaster>()->preset(1).def.name = "Kept";
  reset(g);
  // A refused reset must leave the values in memory alone as well: 15 stays and does not fall back
  // to 10.
  EXPECT_EQ(g.state().strength, 15);
  EXPECT_EQ(g.game->find<ObjectMakeMaster>()->preset(1).def.name, "Kept");
  EXPECT_EQ(g.notice().text, "Not reset: Save.sav could not be read, so it is kept as it is");
  save(g);
  EXPECT_EQ(slurp(file), original);
  EXPECT_EQ(g.notice().text,
            "Save.sav could not be read (permission denied); saving replaces all of it, every "
            "profile in it included. Press Save again to replace it with this profile.");
  // Something else said in between: the question must be asked again.
  g.game->set_notice("Strength 15");
  save(g);
  EXPECT_EQ(slurp(file), original);
  // The second press right after the question replaces it.
  save(g);
  EXPECT_NE(slurp(file), original);
  EXPECT_EQ(g.notice().text, "");
  EXPECT_EQ(IniFile::parse(slurp(file)).number("Save1", "strength"), 15);
  // The confirmed save replaces the whole file, so the other profiles are gone, unlike after an
  // ordinary save.
  EXPECT_FALSE(IniFile::parse(slurp(file)).has_section("Save3"));
}

TEST(UnreadableSave, AFileThatReadsAgainIsWrittenWithAllItHolds) {
  const TempFolder temp;
  const fs::path file = temp.path / "Save.sav";
  const std::string original = three_profiles();
  put(file, original);
  FailingRead calls;
  DiskGame g(file, calls);
  calls.failing = false;  // the player mended the permissions
  // One press is enough here, since the file can be read again by the time of the save. The failed
  // start left the game on profile 1, so only Save1 may change, and profile 3 keeps its 13.
  save(g);
  expect_kept(original, slurp(file), "Save1");
  EXPECT_EQ(IniFile::parse(slurp(file)).number("Save3", "strength"), 13);
}

TEST(UnreadableSave, AFileAboveTheBoundIsKeptToo) {
  const TempFolder temp;
  const fs::path file = temp.path / "Save.sav";
  put(file, "[Save1]\nstrength=14\n");
  // Growing the file past the bound is all that is wrong with it: the real file calls are used and
  // the first lines are good.
  fs::resize_file(file, max_save_bytes + 10);  // sparse
  DiskGame g(file);
  EXPECT_EQ(g.state().strength, 10);
  EXPECT_NE(g.notice().text.find("(it is larger than 64 MB)"), std::string::npos);
  save(g);
  // The size is compared instead of the content, which spares reading more than 64 MB back.
  EXPECT_EQ(fs::file_size(file), max_save_bytes + 10);
}

TEST(ReadOnlySave, IsNotReplacedAndTheSaveSaysSo) {
  const TempFolder temp;
  const fs::path file = temp.path / "Save.sav";
  const std::string original = three_profiles();
  put(file, original);
  // A rename over a file asks for no write permission on the file itself, so its mode alone would
  // not stop a replacement.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  DiskGame g(file);
  EXPECT_EQ(g.state().strength, 12);
  g.state().strength = 17;
  save(g);
  EXPECT_EQ(slurp(file), original);
  EXPECT_TRUE(g.notice().is_error);
  EXPECT_EQ(g.notice().text, "Not saved: Save.sav is read-only");
  EXPECT_EQ(g.state().strength, 17) << "the values stay, for a later save";
}

TEST(LinkedSave, IsWrittenWhereTheLinkPoints) {
  const TempFolder temp;
  fs::create_directories(temp.path / "synced");
  const std::string original = three_profiles();
  put(temp.path / "synced" / "Save.sav", original);
  // Owner-only bits differ from what a newly created file commonly gets, so the check at the end
  // shows whether the save carried the mode over.
  ASSERT_EQ(::chmod((temp.path / "synced" / "Save.sav").c_str(), 0600), 0);
  fs::create_symlink(temp.path / "synced" / "Save.sav", temp.path / "Save.sav");
  DiskGame g(temp.path / "Save.sav");
  g.state().strength = 19;
  save(g);
  // Renaming a new file onto the link's own path would turn the link into a plain file and leave
  // the synced one old.
  EXPECT_TRUE(fs::is_symlink(temp.path / "Save.sav"));
  const std::string saved = slurp(temp.path / "synced" / "Save.sav");
  EXPECT_EQ(IniFile::parse(saved).number("Save2", "strength"), 19);
  expect_kept(original, saved, "Save2");
  struct stat st {};
  ASSERT_EQ(::stat((temp.path / "synced" / "Save.sav").c_str(), &st), 0);
  // st_mode also holds the file type; the mask leaves the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace rollbook
