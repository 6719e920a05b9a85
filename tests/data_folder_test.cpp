// Where the desktop keeps Save.sav: XDG_DATA_HOME only when it is an absolute
// path, else under HOME, else under the account's home folder, else nowhere
// (never the working folder).
#include "platform/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rollbook {
namespace {

// One row gives the test's name, the three candidate folders and the result, where nullopt means
// no usable place.
struct Place {
  const char* name;
  const char *xdg, *home, *account;
  std::optional<std::filesystem::path> data;
};

// XDG_DATA_HOME is used as it stands, while the other two get .local/share added. A relative path
// is passed over like an empty one, so "me" as home falls through to the account's folder.
const Place places[] = {
    {"xdg_absolute", "/data/me", "/home/me", "/home/acct", "/data/me"},
    {"xdg_empty", "", "/home/me", "/home/acct", "/home/me/.local/share"},
    {"xdg_relative", "data", "/home/me", "/home/acct", "/home/me/.local/share"},
    {"xdg_dot", ".", "/home/me", "", "/home/me/.local/share"},
    {"no_xdg", "", "/home/me", "", "/home/me/.local/share"},
    {"home_empty", "", "", "/home/acct", "/home/acct/.local/share"},
    {"home_relative", "", "me", "/home/acct", "/home/acct/.local/share"},
    {"root_home", "", "/", "", "/.local/share"},
    {"nothing", "", "", "", std::nullopt},
    {"nothing_absolute", "rel", "rel", "rel", std::nullopt},
};

class DataFolder : public testing::TestWithParam<Place> {};

TEST_P(DataFolder, FollowsTheBaseDirectoryRules) {
  const Place& c = GetParam();
  EXPECT_EQ(xdg_data_home(c.xdg, c.home, c.account), c.data);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DataFolder, testing::ValuesIn(places),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavePlace, AnEmptyXdgDataHomeIsIgnoredForHome) {
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied before the setenv calls, which may invalidate the pointers getenv returned.
  const std::string keep_xdg = old_xdg ? old_xdg : "", keep_home = old_home ? old_home : "";
  ::setenv("XDG_DATA_HOME", "", 1);
  ::setenv("HOME", "/home/player", 1);
  const SavePlace place = xdg_save_place();
  EXPECT_EQ(place.file, "/home/player/.local/share/Rollbook/Rollbook/Save.sav");
  EXPECT_EQ(place.note, "");
  // The null pointer still tells an unset variable from an empty one, so each is put back as it
  // was for the tests that follow in this process.
  if (old_xdg)
    ::setenv("XDG_DATA_HOME", keep_xdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (old_home)
    ::setenv("HOME", keep_home.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace rollbook
