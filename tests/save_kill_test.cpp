// A kill during a save leaves Save.sav holding the old data or the new, never
// a mix: a child process saves generation after generation into a real file
// and is killed (SIGKILL) after a random delay, again and again; after each
// kill the file must be exactly one whole generation, never older than the
// last one seen. ROLLBOOK_KILLS sets how many kills (scripts/kill runs 1000).
#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/file_store.hpp"
#include "save_generation.hpp"
#include "savefile/ini_file.hpp"

namespace rollbook {
namespace {

namespace fs = std::filesystem;

int kills_wanted() {
  const char* v = std::getenv("ROLLBOOK_KILLS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 30;
}

// The generation a file names in profile 1's name, or -1.
long generation_of(const std::string& bytes) {
  const auto name = IniFile::parse(bytes).text("Save1", "profilename1");
  if (!name || name->rfind("generation ", 0) != 0) return -1;
  return std::atol(name->c_str() + 11);
}

struct TempDir {
  TempDir()
      : path(fs::temp_directory_path() / ("rollbook_kill_" + std::to_string(::getpid()) + "_" +
                                          std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

// Starts the saver on generation `first` onwards.
pid_t start_saver(const fs::path& path, long first) {
  const std::string from = std::to_string(first);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(ROLLBOOK_KILL_SAVER, ROLLBOOK_KILL_SAVER, path.c_str(), from.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Kills it; true when it was still running, as it should be.
bool kill_saver(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long the saver takes, on this machine and build, to start and make
// three saves: the kills' delays spread over it.
std::chrono::microseconds three_saves(const fs::path& path, long first) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = start_saver(path, first);
  auto t = t0;
  FileStore file(path);
  while (t - t0 < std::chrono::seconds(20)) {
    if (const auto bytes = file.read(); bytes && generation_of(*bytes) >= first + 2) break;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    t = std::chrono::steady_clock::now();
  }
  kill_saver(pid);
  return std::chrono::duration_cast<std::chrono::microseconds>(t - t0);
}

TEST(SaveKill, AKilledSaveLeavesExactlyOneWholeGeneration) {
  const TempDir temp;
  const fs::path& dir = temp.path;
  const fs::path path = dir / "Save.sav";
  FileStore file(path);
  ASSERT_TRUE(file.replace(generation::bytes(0)));

  // From before the saver's first save to its third.
  const auto span = three_saves(path, 1);
  long last = generation_of(*file.read());
  ASSERT_GE(last, 2) << "the saver made no saves in " << span.count() << " us";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path() != path) fs::remove(e.path());

  const int kills = kills_wanted();
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<long> delay_us(0, span.count());
  int changed = 0, mid_write = 0;
  for (int i = 0; i < kills; ++i) {
    const pid_t pid = start_saver(path, last + 1);
    ASSERT_GE(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_TRUE(kill_saver(pid)) << "the saver ended by itself";

    const auto bytes = file.read();
    ASSERT_TRUE(bytes) << "kill " << i << ": no file";
    const long k = generation_of(*bytes);
    ASSERT_GE(k, last) << "kill " << i << ": an older generation or none";
    ASSERT_TRUE(*bytes == generation::bytes(k))
        << "kill " << i << ": generation " << k << " is not whole";
    changed += k != last;
    last = k;
    // A kill between the temporary file's making and the rename leaves it
    // behind, beside an untouched Save.sav.
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path() != path) {
        ++mid_write;
        fs::remove(e.path());
      }
  }
  std::printf("%d kills, delays up to %ld us: %d after new saves, %d in the middle of a write\n",
              kills, static_cast<long>(span.count()), changed, mid_write);
  // The delays reach past the saver's start: most kills come after it saved.
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace rollbook

#endif
