// The house's rules, read from the code: every #include of src/ runs down,
// from a front end to the app, the game's rooms, the save file, the shell,
// and the platform services and the renderer, and never to a sibling room.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each room may include besides itself. A room is a folder of src/; the
// front ends are one room each. A new folder must be placed here.
const std::map<std::string, std::set<std::string>> may_include = {
    {"front/sdl",
     {"app", "dice", "sheet", "presets", "profiles", "table", "savefile", "shell", "draw",
      "platform"}},
    {"front/web",
     {"app", "dice", "sheet", "presets", "profiles", "table", "savefile", "shell", "draw",
      "platform"}},
    {"front/template",
     {"app", "dice", "sheet", "presets", "profiles", "table", "savefile", "shell", "draw",
      "platform"}},
    {"front/headless",
     {"app", "dice", "sheet", "presets", "profiles", "table", "savefile", "shell", "draw",
      "platform"}},
    {"app",
     {"dice", "sheet", "presets", "profiles", "table", "savefile", "shell", "draw", "platform"}},
    {"dice", {"savefile", "shell", "draw", "platform"}},
    {"sheet", {"savefile", "shell", "draw", "platform"}},
    {"presets", {"savefile", "shell", "draw", "platform"}},
    {"profiles", {"savefile", "shell", "draw", "platform"}},
    // At the table: hit points, rests, conditions; a game room like the others.
    {"table", {"savefile", "shell", "draw", "platform"}},
    {"savefile", {"shell", "draw", "platform"}},
    {"shell", {"draw", "platform"}},
    // The house banner's art is drawn with the renderer.
    {"platform", {"draw"}},
    {"draw", {}},
};

// The only headers from outside the standard library, and who may use them:
// the game never sees SDL, the browser or the OS.
const std::map<std::string, std::set<std::string>> may_include_system = {
    // The window title's X11 properties and the character set's name
    // (sdl_title.cpp); a hang-up waited for by a thread of the desktop's
    // own: sigwait.
    {"front/sdl",
     {"SDL.h", "SDL_syswm.h", "X11/Xlib.h", "X11/Xatom.h", "X11/Xutil.h", "langinfo.h", "signal.h",
      "pthread.h"}},
    {"front/web", {"emscripten/emscripten.h", "emscripten/em_js.h", "emscripten/html5.h"}},
    // The file store's atomic replace (open, fsync, rename); the one-copy
    // lock on the save folder: flock; the stamp of the file and its mode
    // bits: stat; the data folder's account home when HOME is unset.
    {"platform", {"fcntl.h", "unistd.h", "sys/file.h", "sys/stat.h", "pwd.h"}},
    // The canvas's fill in SSE2 where the compiler offers it.
    {"draw", {"emmintrin.h"}},
};

// "front/sdl/main_sdl.cpp" and "front/sdl/x.hpp" are in "front/sdl",
// "shell/game.hpp" in "shell".
std::string room_of(const std::string& path) {
  const auto first = path.find('/');
  if (first == std::string::npos) return "";
  const std::string top = path.substr(0, first);
  if (top != "front") return top;
  const auto second = path.find('/', first + 1);
  return second == std::string::npos ? path : path.substr(0, second);
}

bool allowed(const std::string& from, const std::string& to) {
  if (from == to) return true;
  const auto rule = may_include.find(from);
  return rule != may_include.end() && rule->second.count(to) > 0;
}

bool system_header_allowed(const std::string& room, const std::string& header) {
  // A standard C++ header has no extension.
  if (header.find('.') == std::string::npos) return true;
  const auto rule = may_include_system.find(room);
  return rule != may_include_system.end() && rule->second.count(header) > 0;
}

struct Include {
  std::string file;  // as a path under src/
  int line;
  bool quoted;
  std::string target;
};

// The target of an #include line, and whether it is quoted; nullopt for any
// other line. (A hand parse: GCC 12 warns falsely inside std::regex.)
std::optional<std::pair<bool, std::string>> include_in(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
  const char close = line[i] == '"' ? '"' : '>';
  const std::size_t end = line.find(close, i + 1);
  if (end == std::string::npos) return std::nullopt;
  return std::make_pair(close == '"', line.substr(i + 1, end - i - 1));
}

std::vector<Include> includes_of_src() {
  const fs::path src = fs::path(ROLLBOOK_SOURCE_DIR) / "src";
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
      ++line;
      if (const auto inc = include_in(text)) all.push_back({file, line, inc->first, inc->second});
    }
  }
  std::sort(all.begin(), all.end(), [](const Include& a, const Include& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return all;
}

std::string where(const Include& i) {
  return "src/" + i.file + ":" + std::to_string(i.line) + " includes " + i.target;
}

class IncludeRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { includes = new std::vector<Include>(includes_of_src()); }
  static void TearDownTestSuite() { delete includes; }
  static std::vector<Include>* includes;
};
std::vector<Include>* IncludeRules::includes = nullptr;

TEST_F(IncludeRules, TheCodeIsRead) {
  // A wrong folder would read nothing and pass every rule.
  ASSERT_GT(includes->size(), 100u);
  EXPECT_TRUE(std::any_of(includes->begin(), includes->end(), [](const Include& i) {
    return i.file == "app/screens.cpp" && i.target == "shell/game.hpp";
  }));
}

TEST_F(IncludeRules, EveryFileStandsInAPlacedRoom) {
  std::set<std::string> files;
  for (const Include& i : *includes) files.insert(i.file);
  for (const std::string& f : files)
    EXPECT_TRUE(may_include.count(room_of(f))) << "src/" << f << " is in no room of the house";
}

TEST_F(IncludeRules, EveryIncludeRunsDown) {
  for (const Include& i : *includes) {
    if (!i.quoted) continue;
    EXPECT_TRUE(fs::exists(fs::path(ROLLBOOK_SOURCE_DIR) / "src" / i.target))
        << where(i) << ", which is no file of src/";
    EXPECT_TRUE(allowed(room_of(i.file), room_of(i.target)))
        << where(i) << ": room " << room_of(i.file) << " may not include " << room_of(i.target);
  }
}

TEST_F(IncludeRules, TheGameSeesNoSdlBrowserOrOs) {
  for (const Include& i : *includes) {
    if (i.quoted) continue;
    EXPECT_TRUE(system_header_allowed(room_of(i.file), i.target))
        << where(i) << ": room " << room_of(i.file) << " may not use that header";
  }
}

// The table itself: arrows down pass, up, sideways and skipping into a front
// end fail.
TEST(IncludeRulesTable, HoldsTheOrderOfTheHouse) {
  struct Case {
    const char* file;
    const char* target;
    bool ok;
  };
  const Case cases[] = {
      {"front/web/main_web.cpp", "app/app.hpp", true},
      {"front/web/main_web.cpp", "savefile/save_import.hpp", true},
      {"front/sdl/main_sdl.cpp", "front/sdl/sdl_screen.hpp", true},
      {"front/sdl/main_sdl.cpp", "front/headless/headless.hpp", false},
      {"app/screens.cpp", "presets/make_master.hpp", true},
      {"app/screens.cpp", "front/headless/headless.hpp", false},
      {"presets/make_master.cpp", "profiles/profile_tab.hpp", false},
      {"presets/make_master.cpp", "savefile/save_keys.hpp", true},
      {"savefile/save_keys.hpp", "shell/global_state.hpp", true},
      {"savefile/save_keys.hpp", "presets/make_roll.hpp", false},
      {"shell/game.hpp", "app/app.hpp", false},
      {"shell/game.hpp", "savefile/save_store.hpp", false},
      {"shell/game.hpp", "platform/services.hpp", true},
      {"platform/house_banner_art.cpp", "draw/canvas.hpp", true},
      {"platform/services.hpp", "shell/game.hpp", false},
      {"draw/canvas.hpp", "platform/services.hpp", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(allowed(room_of(c.file), room_of(c.target)), c.ok) << c.file << " -> " << c.target;
  EXPECT_TRUE(system_header_allowed("front/sdl", "SDL.h"));
  EXPECT_TRUE(system_header_allowed("shell", "vector"));
  EXPECT_FALSE(system_header_allowed("shell", "SDL.h"));
  EXPECT_FALSE(system_header_allowed("savefile", "unistd.h"));
}

}  // namespace
