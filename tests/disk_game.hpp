// The game over a real Save.sav in a temporary folder, for the tests of
// hostile files: the real file store, the guard and the codec, end to end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "platform/file_store.hpp"
#include "savefile/ini_file.hpp"

namespace rollbook::disk {

namespace fs = std::filesystem;

struct TempFolder {
  TempFolder()
      : path(fs::temp_directory_path() /
             ("rollbook_disk_" + std::to_string(std::random_device{}()) + "_" +
              std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(path, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  fs::path path;
};

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// One game with scripted services over a store of the test's kind; the
// store comes first, so the game goes before it does.
template <class Store>
class StoreGame {
 public:
  template <class... StoreArgs>
  explicit StoreGame(StoreArgs&&... args) : store(std::forward<StoreArgs>(args)...) {}

  // The game, once the store holds what the start should find.
  void start() {
    game = make_game(Services{.prompt = prompt,
                              .save = store,
                              .random = random,
                              .banner = banner,
                              .announcer = announcer,
                              .display_w = 720,
                              .display_h = 960});
    frames();  // the clamp has run
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) GameFace(*game).frame(Pointer{});
  }
  void press(int x, int y) {
    GameFace(*game).frame(Pointer{.x = x, .y = y, .left = true, .any = true});
    frames();
  }
  // The notice's i-th choice; false where it was not on offer.
  bool choose(std::size_t i) {
    const bool answered = GameFace(*game).choose(i);
    frames();
    return answered;
  }
  GlobalState& state() { return game->state(); }
  const Notice& notice() const { return game->notice(); }

  Store store;
  headless::ScriptedRandom random;
  headless::ScriptedPrompt prompt;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  std::unique_ptr<Game> game;
};

// One game over a file store on `file`.
class DiskGame : public StoreGame<FileStore> {
 public:
  explicit DiskGame(const fs::path& file, FileCalls& calls = system_file_calls())
      : StoreGame(file, calls) {
    start();
  }
};

// What a save over `before` must keep: every section but the one it wrote
// with the same keys and values, and every line the reader could not read
// (those of no section too), byte for byte, in its section and in its order.
inline void expect_kept(const std::string& before, const std::string& after,
                        const std::string& written) {
  const IniFile a = IniFile::parse(before);
  const IniFile b = IniFile::parse(after);
  for (const std::string& s : a.section_names()) {
    SCOPED_TRACE("section [" + s + "]");
    ASSERT_TRUE(b.has_section(s));
    EXPECT_EQ(a.unread_lines(s), b.unread_lines(s));
    if (same_name(s, written) || same_name(s, "Save")) continue;
    EXPECT_EQ(a.key_names(s), b.key_names(s));
    for (const std::string& k : a.key_names(s)) EXPECT_EQ(a.text(s, k), b.text(s, k)) << k;
  }
  EXPECT_EQ(a.lines_of_no_section(), b.lines_of_no_section());
  // Byte for byte in the file itself, as whole lines.
  std::string converted;
  std::vector<std::string_view> lines;
  for_each_ini_line(ini_text(after, converted), [&](std::string_view l) {
    lines.push_back(l);
    return true;
  });
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  for (const std::string& s : a.section_names())
    for (const std::string& line : a.unread_lines(s)) EXPECT_TRUE(has(line)) << line;
  for (const std::string& line : a.lines_of_no_section()) EXPECT_TRUE(has(line)) << line;
}

}  // namespace rollbook::disk
