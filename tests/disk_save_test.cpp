// The game over a real Save.sav: a file too large to read at the start that
// reads again while the game runs, and a Save.sav that links to a pipe.
#include <gtest/gtest.h>

#include "app/front_end.hpp"
#include "disk_game.hpp"
#include "support/presses.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>

namespace rollbook::disk {
namespace {

using presses::save;

const std::string in_file =
    "[Save]\nprofile=2\n"
    "[Save1]\nprofilename1=\"Mira\"\nstrength=14\n"
    "[Save2]\nprofilename2=\"Kestrel\"\nstrength=9\n";

TEST(DiskSave, AFileThatReadsAgainIsNotSavedOverButOfferedToLoad) {
  const TempFolder dir;
  const fs::path file = dir.path / "Save.sav";
  put(file, in_file);
  // Sparse: beyond the bound, so the start cannot read it, and no room taken.
  fs::resize_file(file, max_save_bytes + 1);
  DiskGame g(file);
  EXPECT_NE(g.notice().text.find("it is larger than 64 MB"), std::string::npos);
  EXPECT_EQ(g.state().profile, 1);
  // A sync tool finishes: the file is whole again.
  fs::resize_file(file, in_file.size());
  save(g);
  EXPECT_EQ(g.notice().text, "Save.sav can be read now:");
  EXPECT_EQ(g.notice().choices, (std::vector<std::string>{"Load it", "Keep what is on screen"}));
  EXPECT_EQ(slurp(file), in_file) << "saved over a profile never read";
  ASSERT_TRUE(g.choose(0));
  EXPECT_EQ(g.state().profile, 2);
  EXPECT_EQ(g.state().strength, 9);
  EXPECT_EQ(g.state().profilename2, "Kestrel");
  save(g);
  expect_kept(in_file, slurp(file), "Save2");
  EXPECT_NE(slurp(file).find("profilename1=\"Mira\""), std::string::npos);
}

TEST(DiskSave, AHandEditOfTheCurrentProfileIsNotSavedOverUnasked) {
  const TempFolder dir;
  const fs::path file = dir.path / "Save.sav";
  put(file, in_file);
  DiskGame g(file);
  ASSERT_EQ(g.state().profile, 2);
  ASSERT_EQ(g.state().strength, 9);
  // An editor writes the file anew while the game runs.
  const std::string edited =
      "[Save]\nprofile=2\n[Save1]\nprofilename1=\"Mira\"\nstrength=14\n"
      "[Save2]\nprofilename2=\"Kestrel the Bold\"\nstrength=12\n";
  put(file, edited);
  save(g);
  EXPECT_EQ(g.notice().text, "Profile 2 changed in Save.sav since it was read:");
  EXPECT_EQ(slurp(file), edited);
  ASSERT_TRUE(g.choose(0));
  EXPECT_EQ(g.state().strength, 12);
  EXPECT_EQ(g.state().profilename2, "Kestrel the Bold");
}

TEST(DiskSave, ASaveThroughALinkToAPipeIsRefusedAndSaid) {
  const TempFolder dir;
  const fs::path pipe = dir.path / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, dir.path / "Save.sav");
  DiskGame g(dir.path / "Save.sav");
  save(g);
  EXPECT_TRUE(g.notice().is_error);
  EXPECT_NE(g.notice().text.find("Save.sav is no regular file"), std::string::npos)
      << g.notice().text;
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_symlink(dir.path / "Save.sav"));
}

}  // namespace
}  // namespace rollbook::disk

#endif
