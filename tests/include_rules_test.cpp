// The house's rules, read from the code: every #include of src/ runs down,
// from a front end to the app, the game's rooms, the save file, the shell,
// and the platform services and the renderer, and never to a sibling room;
// below the app, the platform is seen only through its services.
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
// front ends are one room each. A new folder must be placed here, but for a
// front end (a folder of src/front/), which has a place of its own: above
// front/common (front_end_may_include below), and in through the door alone.
const std::map<std::string, std::set<std::string>> may_include = {
    // What every front end needs and none retypes; it stands on the face
    // (the door below) and never on a front end.
    {"front/common", {"app", "draw", "platform"}},
    // The harness that tests the rooms themselves: it looks inside the game,
    // past the door, which no front end a player uses does.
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

// The platform headers a game's room may include: it sees the world only
// through the services, which the app and the front ends build (they, and
// the platform itself, may include any). Every room below the app that may
// include the platform has a line here.
const std::map<std::string, std::set<std::string>> may_include_of_platform = {
    {"dice", {"platform/services.hpp"}},    {"sheet", {"platform/services.hpp"}},
    {"presets", {"platform/services.hpp"}}, {"profiles", {"platform/services.hpp"}},
    {"table", {"platform/services.hpp"}},   {"savefile", {"platform/services.hpp"}},
    {"shell", {"platform/services.hpp"}},
};

// The only headers from outside the standard library, and who may use them:
// the game never sees SDL, the browser or the OS.
const std::map<std::string, std::set<std::string>> may_include_system = {
    // The window title's X11 properties (sdl_title.cpp); a hang-up waited
    // for by a thread of the desktop's own: sigwait.
    {"front/sdl",
     {"SDL.h", "SDL_syswm.h", "X11/Xlib.h", "X11/Xatom.h", "X11/Xutil.h", "signal.h", "pthread.h"}},
    // The handover's raw deflate on the native builds (front/common/native).
    {"front/common", {"zlib.h"}},
    {"front/web", {"emscripten/emscripten.h", "emscripten/em_js.h", "emscripten/html5.h"}},
    // The file store's atomic replace (open, fsync, rename); the one-copy
    // lock on the save folder: flock; the stamp of the file and its mode
    // bits: stat; the data folder's account home when HOME is unset.
    {"platform", {"fcntl.h", "unistd.h", "sys/file.h", "sys/stat.h", "pwd.h"}},
    // The canvas's fill in SSE2 where the compiler offers it.
    {"draw", {"emmintrin.h"}},
};

// The door: of the project's own headers, the only ones a front end that
// players use, and front/common, may include, besides front/common's and
// its own. The face hands out what it stands on.
const std::set<std::string> door = {"app/front_end.hpp", "draw/canvas.hpp",
                                    "platform/services.hpp"};
// The front ends that look past the door, each with its reason above.
const std::set<std::string> past_the_door = {"front/headless"};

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

bool is_front_end(const std::string& room) { return room.rfind("front/", 0) == 0; }

// A front end with no line of its own: front/common and whatever that may
// include, never another front end.
bool front_end_may_include(const std::string& to) {
  return to == "front/common" || may_include.at("front/common").count(to) > 0;
}

// Whether a file of room `from` may include `target` by the door's rule;
// rooms that are no front end, and those past the door, are the room
// rules' matter alone.
bool through_the_door(const std::string& from, const std::string& target) {
  if (!is_front_end(from) || past_the_door.count(from)) return true;
  const std::string to = room_of(target);
  return to == from || to == "front/common" || door.count(target) > 0;
}

bool placed(const std::string& room) { return may_include.count(room) || is_front_end(room); }

bool allowed(const std::string& from, const std::string& to) {
  if (from == to) return true;
  const auto rule = may_include.find(from);
  if (rule == may_include.end()) return is_front_end(from) && front_end_may_include(to);
  return rule->second.count(to) > 0;
}

// A file of the platform may be included where the platform's line allows
// it; files of other rooms are the room rules' matter.
bool platform_header_allowed(const std::string& from, const std::string& target) {
  if (room_of(target) != "platform") return true;
  const auto rule = may_include_of_platform.find(from);
  return rule == may_include_of_platform.end() || rule->second.count(target) > 0;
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

TEST(IncludeRulesTable, EveryGameRoomThatSeesThePlatformHasAPlatformLine) {
  for (const std::string& room : may_include.at("app")) {
    if (room == "platform" || !allowed(room, "platform")) continue;
    EXPECT_TRUE(may_include_of_platform.count(room))
        << "room " << room << " may include the platform but has no line of platform headers";
  }
}

TEST_F(IncludeRules, EveryFileStandsInAPlacedRoom) {
  std::set<std::string> files;
  for (const Include& i : *includes) files.insert(i.file);
  for (const std::string& f : files)
    EXPECT_TRUE(placed(room_of(f))) << "src/" << f << " is in no room of the house";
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

TEST_F(IncludeRules, AFrontEndGoesInThroughTheDoorAlone) {
  for (const Include& i : *includes) {
    if (!i.quoted) continue;
    EXPECT_TRUE(through_the_door(room_of(i.file), i.target))
        << where(i) << ": a front end (here " << room_of(i.file)
        << ") includes of the game only app/front_end.hpp, draw/canvas.hpp, "
           "platform/services.hpp and front/common";
  }
}

TEST_F(IncludeRules, TheGameSeesThePlatformOnlyThroughTheServices) {
  for (const Include& i : *includes) {
    if (!i.quoted) continue;
    EXPECT_TRUE(platform_header_allowed(room_of(i.file), i.target))
        << where(i) << ": room " << room_of(i.file)
        << " reaches the platform only through platform/services.hpp";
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
      {"front/web/main_web.cpp", "savefile/save_import.hpp", false},
      {"front/sdl/main_sdl.cpp", "front/sdl/sdl_screen.hpp", true},
      {"front/sdl/main_sdl.cpp", "shell/game.hpp", false},
      {"front/template/main_template.cpp", "app/app.hpp", true},  // the room; the door says no
      {"front/sdl/main_sdl.cpp", "front/headless/headless.hpp", false},
      {"front/sdl/main_sdl.cpp", "front/common/press_queue.hpp", true},
      {"front/sdl/main_sdl.cpp", "front/web/web_dice.hpp", false},
      {"front/web/main_web.cpp", "front/common/press_queue.hpp", true},
      {"front/web/main_web.cpp", "front/sdl/sdl_screen.hpp", false},
      {"front/terminal/main.cpp", "front/common/window_view.hpp", true},
      {"front/terminal/main.cpp", "app/app.hpp", true},
      {"front/terminal/main.cpp", "front/sdl/sdl_keys.hpp", false},
      {"front/terminal/main.cpp", "front/headless/headless.hpp", false},
      {"front/common/window_view.cpp", "app/app.hpp", true},
      {"front/common/window_view.cpp", "shell/game.hpp", false},
      {"front/common/window_view.cpp", "table/at_table.hpp", false},
      {"front/common/window_view.cpp", "front/sdl/sdl_screen.hpp", false},
      {"front/common/window_view.cpp", "front/web/web_dice.hpp", false},
      {"front/common/window_view.cpp", "front/headless/headless.hpp", false},
      {"app/app.cpp", "front/common/press_queue.hpp", false},
      {"shell/game.hpp", "front/common/press_queue.hpp", false},
      {"app/screens.cpp", "presets/make_master.hpp", true},
      {"app/screens.cpp", "front/headless/headless.hpp", false},
      {"presets/make_master.cpp", "profiles/profile_tab.hpp", false},
      {"presets/make_master.cpp", "savefile/save_keys.hpp", true},
      {"savefile/save_keys.hpp", "shell/global_state.hpp", true},
      {"savefile/save_keys.hpp", "presets/make_roll.hpp", false},
      {"shell/game.hpp", "app/app.hpp", false},
      {"shell/game.hpp", "savefile/save_store.hpp", false},
      {"shell/game.hpp", "savefile/save_guard.hpp", false},
      {"app/screens.cpp", "savefile/save_guard.hpp", true},
      {"shell/game.hpp", "platform/services.hpp", true},
      {"platform/house_banner_art.cpp", "draw/canvas.hpp", true},
      {"platform/services.hpp", "shell/game.hpp", false},
      {"draw/canvas.hpp", "platform/services.hpp", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(allowed(room_of(c.file), room_of(c.target)), c.ok) << c.file << " -> " << c.target;
  const Case platform_cases[] = {
      {"shell/game.hpp", "platform/services.hpp", true},
      {"shell/game.hpp", "platform/system_clock.hpp", false},
      {"profiles/save_notice.cpp", "platform/file_store.hpp", false},
      {"savefile/save_guard.cpp", "platform/folder_lock.hpp", false},
      {"savefile/save_guard.cpp", "shell/game.hpp", true},
      {"app/screens.cpp", "platform/system_clock.hpp", true},
      {"front/sdl/main_sdl.cpp", "platform/folder_lock.hpp", true},
      {"front/headless/headless.hpp", "platform/clock_random.hpp", true},
      {"platform/file_stamp.cpp", "platform/file_store.hpp", true},
  };
  for (const Case& c : platform_cases)
    EXPECT_EQ(platform_header_allowed(room_of(c.file), c.target), c.ok)
        << c.file << " -> " << c.target;
  const Case door_cases[] = {
      {"front/sdl/main_sdl.cpp", "app/front_end.hpp", true},
      {"front/sdl/main_sdl.cpp", "draw/canvas.hpp", true},
      {"front/sdl/main_sdl.cpp", "platform/services.hpp", true},
      {"front/sdl/main_sdl.cpp", "front/common/window_view.hpp", true},
      {"front/sdl/main_sdl.cpp", "front/sdl/sdl_screen.hpp", true},
      {"front/sdl/main_sdl.cpp", "app/app.hpp", false},
      {"front/sdl/main_sdl.cpp", "draw/font.hpp", false},
      {"front/sdl/main_sdl.cpp", "platform/system_clock.hpp", false},
      {"front/template/main_template.cpp", "app/profile_pick.hpp", false},
      {"front/terminal/main.cpp", "app/front_end.hpp", true},
      {"front/terminal/main.cpp", "shell/game.hpp", false},
      {"front/web/page_face.cpp", "app/front_end.hpp", true},
      {"front/web/page_face.cpp", "front/common/press_queue.hpp", true},
      {"front/web/main_web.cpp", "front/web/page_face.hpp", true},
      {"front/web/main_web.cpp", "dice/typed_roll.hpp", false},
      {"front/web/main_web.cpp", "app/app.hpp", false},
      {"front/web/web_services.cpp", "draw/utf8.hpp", false},
      {"front/common/window_view.cpp", "app/front_end.hpp", true},
      {"front/common/window_view.cpp", "app/app.hpp", false},
      {"front/common/window_view.cpp", "draw/art.hpp", false},
      {"front/headless/headless.hpp", "shell/game.hpp", true},
      {"app/front_end.hpp", "shell/game.hpp", true},
  };
  for (const Case& c : door_cases)
    EXPECT_EQ(through_the_door(room_of(c.file), c.target), c.ok) << c.file << " -> " << c.target;
  EXPECT_TRUE(system_header_allowed("front/sdl", "SDL.h"));
  EXPECT_FALSE(system_header_allowed("front/common", "SDL.h"));
  EXPECT_FALSE(system_header_allowed("front/common", "emscripten/html5.h"));
  EXPECT_FALSE(system_header_allowed("front/common", "unistd.h"));
  EXPECT_TRUE(system_header_allowed("front/common", "deque"));
  EXPECT_TRUE(placed("front/terminal"));
  EXPECT_FALSE(placed("terminal"));
  EXPECT_TRUE(system_header_allowed("shell", "vector"));
  EXPECT_FALSE(system_header_allowed("shell", "SDL.h"));
  EXPECT_FALSE(system_header_allowed("savefile", "unistd.h"));
}

}  // namespace
