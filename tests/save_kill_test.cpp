// A kill during a save leaves Save.sav holding the old data or the new, never
// a mix: a child process saves generation after generation into a real file
// and is killed (SIGKILL) after a random delay, again and again; after each
// kill the file must be exactly one whole generation, never older than the
// last one seen. The delays start when the child says its start-up is over,
// so every kill lands among its saves; and the next child's start sweeps
// the temporary file a kill left. ROLLBOOK_KILLS sets how many kills
// (scripts/kill runs 1000).
#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_store.hpp"
#include "save_generation.hpp"
#include "savefile/history_file.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/recovery_copy.hpp"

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

// Starts the saver on generation `first` onwards and waits until its
// start-up is over; -1 when it never says so.
pid_t start_saver(const fs::path& path, long first, const char* mode = nullptr) {
  const std::string from = std::to_string(first);
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ready[1], STDOUT_FILENO);
    ::close(ready[0]);
    ::close(ready[1]);
    ::execl(ROLLBOOK_KILL_SAVER, ROLLBOOK_KILL_SAVER, path.c_str(), from.c_str(), mode,
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  pollfd p{ready[0], POLLIN, 0};
  char byte = 0;
  const bool started = pid > 0 && ::poll(&p, 1, 20000) == 1 && ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (started) return pid;
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  return -1;
}

// Kills it; true when it was still running, as it should be.
bool kill_saver(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long the saver takes, on this machine and build, to make three saves
// once started: the kills' delays spread over it.
std::chrono::microseconds three_saves(const fs::path& path, long first, bool copy = false) {
  const pid_t pid = start_saver(path, first, copy ? "copy" : nullptr);
  const auto t0 = std::chrono::steady_clock::now();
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

// The bytes hold one whole generation, no older than `last`; *k says which.
testing::AssertionResult whole_since(const std::optional<std::string>& bytes, long last, long* k) {
  if (!bytes) return testing::AssertionFailure() << "no file";
  *k = generation_of(*bytes);
  if (*k < last) return testing::AssertionFailure() << "an older generation or none";
  if (*bytes != generation::bytes(*k))
    return testing::AssertionFailure() << "generation " << *k << " is not whole";
  return testing::AssertionSuccess();
}

// Savers started one after another on the generation after the last one
// seen, each killed at a random moment of a span of three of its saves.
class Kills {
 public:
  Kills(fs::path path, bool copy)
      : path_(std::move(path)), copy_(copy), span_(three_saves(path_, 1, copy)) {
    last = generation_of(FileStore(path_).read().value_or(""));
  }
  // The saver made saves while the span was measured.
  testing::AssertionResult measured() const {
    if (last >= 2) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the saver made no saves in " << span_.count() << " us";
  }
  pid_t start() { return start_saver(path_, last + 1, copy_ ? "copy" : nullptr); }
  // Waits a random part of the span, then kills it; false when it had ended by itself.
  bool kill_later(pid_t pid) {
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us_(rng_)));
    return kill_saver(pid);
  }
  long span_us() const { return static_cast<long>(span_.count()); }

  long last = -1;  // the newest generation seen

 private:
  fs::path path_;
  bool copy_;
  std::chrono::microseconds span_;
  std::mt19937 rng_{std::random_device{}()};
  std::uniform_int_distribution<long> delay_us_{0, span_.count()};
};

TEST(SaveKill, AKilledSaveLeavesExactlyOneWholeGeneration) {
  const TempDir temp;
  const fs::path& dir = temp.path;
  const fs::path path = dir / "Save.sav";
  FileStore file(path);
  ASSERT_TRUE(file.replace(generation::bytes(0)));

  // From the saver's first save to its third.
  Kills run(path, false);
  ASSERT_TRUE(run.measured());
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path() != path) fs::remove(e.path());

  const int kills = kills_wanted();
  int changed = 0, mid_write = 0;
  // Files beside the save but the running saver's own (its first save may
  // have begun already).
  const auto others = [&](pid_t running) {
    const std::string own = "Save.sav.rollbook-tmp-" + std::to_string(running) + "-";
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      n += e.path() != path && e.path().filename().string().rfind(own, 0) != 0;
    return n;
  };
  for (int i = 0; i < kills; ++i) {
    const pid_t pid = run.start();
    ASSERT_GT(pid, 0) << "kill " << i << ": the saver did not start";
    // Its start swept what the last kill left.
    const int outlived = others(pid);
    if (outlived != 0) kill_saver(pid);
    ASSERT_EQ(outlived, 0) << "kill " << i << ": a temporary file outlived the start";
    ASSERT_TRUE(run.kill_later(pid)) << "the saver ended by itself";

    long k = -1;
    ASSERT_TRUE(whole_since(file.read(), run.last, &k)) << "kill " << i;
    changed += k != run.last;
    run.last = k;
    // A kill between the temporary file's making and the rename leaves it
    // behind, beside an untouched Save.sav, for the next start to sweep.
    mid_write += others(0) > 0;
  }
  std::printf(
      "%d kills, all among saves, delays up to %ld us: %d after new saves, %d in the middle of "
      "a write\n",
      kills, run.span_us(), changed, mid_write);
  // Every kill lands among saves: most of them after one was made.
  EXPECT_GT(changed, kills / 4);
}

TEST(SaveKill, AKilledSaveOfAHardLinkedFileIsWholeUnderEveryNameAfterTheNextStart) {
  // The file has a second name in another folder, so a rename would split
  // them: the saver writes it in place, and the next start puts back what a
  // kill cut short.
  const TempDir temp, elsewhere;
  const fs::path path = temp.path / "Save.sav";
  const fs::path other = elsewhere.path / "Save.sav";
  FileStore file(path);
  ASSERT_TRUE(file.replace(generation::bytes(0)));
  fs::create_hard_link(path, other);
  const auto same_file = [&] {
    return fs::equivalent(path, other) && fs::hard_link_count(path) == 2;
  };

  Kills run(path, false);
  ASSERT_EQ(file.sweep_temporaries(), "") << "a saver left alone lost nothing";
  ASSERT_TRUE(run.measured());
  ASSERT_TRUE(same_file());

  const int kills = kills_wanted();
  int changed = 0, put_back = 0;
  for (int i = 0; i < kills; ++i) {
    const pid_t pid = run.start();
    ASSERT_GT(pid, 0) << "kill " << i << ": the saver did not start";
    ASSERT_TRUE(run.kill_later(pid)) << "the saver ended by itself";
    // What the next start does first.
    put_back += !file.sweep_temporaries().empty();
    long k = -1;
    ASSERT_TRUE(whole_since(FileStore(other).read(), run.last, &k))
        << "kill " << i << ", " << other;
    ASSERT_TRUE(whole_since(file.read(), run.last, &k)) << "kill " << i << ", " << path;
    changed += k != run.last;
    run.last = k;
    ASSERT_TRUE(same_file()) << "kill " << i << ": the names were split";
    ASSERT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator{}), 1)
        << "kill " << i << ": a copy or a temporary file outlived the start";
  }
  std::printf("%d kills of saves in place: %d after new saves, %d put back\n", kills, changed,
              put_back);
  EXPECT_GT(changed, kills / 4);
}

// The same kills while the saver also writes and removes the recovery copy
// (Unsaved.sav, through the same crash-safe path): Save.sav is one whole
// generation after every kill, and the copy is either gone or one whole
// copy of a generation's unsaved values.
TEST(SaveKill, AKilledCopyWriteLeavesSaveSavWholeAndTheCopyWholeOrGone) {
  const TempDir temp;
  const fs::path& dir = temp.path;
  const fs::path path = dir / "Save.sav";
  const fs::path copy_path = dir / "Unsaved.sav";
  FileStore file(path);
  FileStore copy(copy_path);
  ASSERT_TRUE(file.replace(generation::bytes(0)));
  Kills run(path, true);
  ASSERT_TRUE(run.measured());

  const int kills = kills_wanted();
  int copies_seen = 0;
  for (int i = 0; i < kills; ++i) {
    const pid_t pid = run.start();
    ASSERT_GT(pid, 0) << "kill " << i << ": the saver did not start";
    ASSERT_TRUE(run.kill_later(pid)) << "the saver ended by itself";

    long k = -1;
    ASSERT_TRUE(whole_since(file.read(), run.last, &k)) << "kill " << i;
    run.last = k;
    if (const auto kept = copy.read()) {
      const auto c = decode_recovery(*kept);
      ASSERT_TRUE(c && c->of(1)) << "kill " << i << ": the copy is not whole";
      const std::string& name = c->of(1)->character.profilename1;
      const long g = name.rfind("generation ", 0) == 0 ? std::atol(name.c_str() + 11) : -1;
      ASSERT_EQ(name, generation::text(g, 0, 64)) << "kill " << i;
      ASSERT_EQ(c->of(1)->presets.rows.back().rn, generation::text(g, 109, 40000))
          << "kill " << i << ": the copy is cut short";
      ++copies_seen;
    }
  }
  // Only the files of the app's own are left: the next start sweeps its temporaries.
  const pid_t pid = run.start();
  int strays = 0;
  const std::string own = "rollbook-tmp-" + std::to_string(pid) + "-";
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    strays += n != "Save.sav" && n != "Unsaved.sav" && n.find(own) == std::string::npos;
  }
  kill_saver(pid);
  EXPECT_EQ(strays, 0) << "a temporary file outlived the start";
  std::printf("%d kills among saves and copy writes: a copy was there after %d\n", kills,
              copies_seen);
}

// The History's writes, killed at random moments: History.txt is always one
// whole History, every line an entry, and each start keeps what the one
// before it kept (the generations run on, newest first, with no gap).
TEST(SaveKill, AKilledHistoryWriteLeavesHistoryTxtWholeAndTheNextStartKeepsIt) {
  const TempDir temp;
  const fs::path path = temp.path / "Save.sav";
  FileStore kept(temp.path / "History.txt");
  // The newest generation History.txt holds, 0 for none.
  const auto newest_kept = [&] {
    const std::vector<HistoryEntry> e = decode_history(kept.read().value_or(""));
    return e.empty() ? 0L : std::atol(e.front().line.c_str() + 11);
  };
  // A first saver fills the History past its hundred; the kills' delays
  // spread over the time it took, on this machine and build, for ten writes.
  const pid_t first = start_saver(path, 1, "history");
  ASSERT_GT(first, 0);
  const auto t0 = std::chrono::steady_clock::now();
  while (newest_kept() < 110 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  const auto span = (std::chrono::steady_clock::now() - t0) / 11;
  kill_saver(first);
  long last = newest_kept();
  ASSERT_GE(last, 110) << "the saver wrote too little History";
  std::mt19937 rng{std::random_device{}()};
  std::uniform_int_distribution<long> delay_us{
      0, std::chrono::duration_cast<std::chrono::microseconds>(span).count()};
  int grew = 0, mid_write = 0;
  for (int i = 0; i < kills_wanted(); ++i) {
    const pid_t pid = start_saver(path, last + 1, "history");
    ASSERT_GT(pid, 0) << "kill " << i << ": the saver did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_TRUE(kill_saver(pid)) << "the saver ended by itself";
    const std::optional<std::string> bytes = kept.read();
    ASSERT_TRUE(bytes) << "kill " << i << ": History.txt went";
    const std::vector<HistoryEntry> entries = decode_history(*bytes);
    ASSERT_FALSE(entries.empty()) << "kill " << i;
    ASSERT_EQ(encode_history(entries), *bytes) << "kill " << i << ": not one whole History";
    const long newest = std::atol(entries.front().line.c_str() + 11);
    ASSERT_GE(newest, last) << "kill " << i;
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(std::min<long>(newest, 100)))
        << "kill " << i << ": a start lost what was kept";
    for (std::size_t e = 0; e < entries.size(); ++e)
      ASSERT_EQ(entries[e].line, generation::history_line(newest - static_cast<long>(e)))
          << "kill " << i << ", entry " << e;
    grew += newest != last;
    last = newest;
    for (const auto& e : fs::directory_iterator(temp.path))
      mid_write += e.path().filename().string().rfind("History.txt.rollbook-tmp-", 0) == 0;
  }
  std::printf(
      "%d kills among History writes: %d after new ones, %d in the middle of one, %ld results "
      "kept in all\n",
      kills_wanted(), grew, mid_write, last);
  EXPECT_GT(grew, kills_wanted() / 4);
}

}  // namespace
}  // namespace rollbook

#endif
