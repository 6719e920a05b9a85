#include "platform/file_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <csignal>
#define ROLLBOOK_TEST_RLIMIT 1
#endif

namespace rollbook {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
 protected:
  FileStoreTest() {
    // One folder per test and process: ctest runs the tests side by side.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test's name holds a "/", which would make a folder inside.
    std::string name = test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() /
          ("rollbook_file_store_" + name + "_" + std::to_string(std::random_device{}()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~FileStoreTest() override { fs::remove_all(dir); }

  // What a folder holds, so a left-over temporary file shows.
  static std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
};

using Names = std::vector<std::string>;

TEST_F(FileStoreTest, ReadsNothingWhereThereIsNoFile) {
  EXPECT_EQ(FileStore(dir / "Save.sav").read(), std::nullopt);
  EXPECT_EQ(FileStore(dir / "no" / "such" / "Save.sav").read(), std::nullopt);
  EXPECT_EQ(FileStore(dir).read(), std::nullopt) << "a folder is no save file";
}

TEST_F(FileStoreTest, ReadsBackWhatItReplaced) {
  FileStore store(dir / "Save.sav");
  const std::string big(1 << 20, 'x');
  const std::vector<std::string> cases = {
      "[General]\nprofile=\"1\"\n", std::string("nul\0and\xFF\r\n", 10), big,
      "short",  // after a longer file: nothing of the old one may remain
      ""};
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(store.replace(bytes));
    const auto back = store.read();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), bytes.size());
    EXPECT_TRUE(*back == bytes);
    EXPECT_EQ(names(dir), Names{"Save.sav"}) << "a temporary file was left behind";
  }
}

TEST_F(FileStoreTest, MakesTheMissingFolder) {
  FileStore store(dir / "app" / "Save.sav");
  ASSERT_TRUE(store.replace("k=\"v\"\n"));
  EXPECT_EQ(slurp(dir / "app" / "Save.sav"), "k=\"v\"\n");
}

TEST_F(FileStoreTest, FailsWithoutTouchingAFolderInTheWay) {
  // A rename cannot put a file over a folder, even as root.
  const fs::path target = dir / "Save.sav";
  fs::create_directories(target);
  std::ofstream(target / "inside.txt") << "kept";
  FileStore store(target);
  EXPECT_FALSE(store.replace("new bytes"));
  EXPECT_EQ(names(dir), Names{"Save.sav"}) << "a temporary file was left behind";
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(slurp(target / "inside.txt"), "kept");
}

TEST_F(FileStoreTest, FailsWhenTheFolderCannotBeMade) {
  std::ofstream(dir / "file") << "a file, not a folder";
  FileStore store(dir / "file" / "Save.sav");
  EXPECT_FALSE(store.replace("bytes"));
  EXPECT_EQ(names(dir), Names{"file"});
  EXPECT_EQ(slurp(dir / "file"), "a file, not a folder");
}

#ifdef ROLLBOOK_TEST_RLIMIT
TEST_F(FileStoreTest, KeepsTheOldFileWhenWritingStopsHalfWay) {
  FileStore store(dir / "Save.sav");
  ASSERT_TRUE(store.replace("old bytes"));
  // A file-size limit makes the write fail part way, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = store.replace(std::string(64 * 1024, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(store.read(), "old bytes");
  EXPECT_EQ(names(dir), Names{"Save.sav"}) << "the half-written file was left behind";
}
#endif

TEST_F(FileStoreTest, ASaveSweepsOnlyTheOldTemporaryFilesOfCutShortSaves) {
  FileStore store(dir / "Save.sav");
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name :
       {"Save.sav.tmp-1-old", "Save.sav.tmp-2-new", "Other.sav.tmp-3-old", "notes.txt"}) {
    std::ofstream(dir / name) << "cut short";
    if (std::string(name).find("old") != std::string::npos)
      fs::last_write_time(dir / name, old_time);
  }
  fs::create_directories(dir / "Save.sav.tmp-4-folder");
  fs::last_write_time(dir / "Save.sav.tmp-4-folder", old_time);
  ASSERT_TRUE(store.replace("bytes"));
  // A fresh one may be another copy's save in progress; other names are not ours.
  EXPECT_EQ(names(dir), (Names{"Other.sav.tmp-3-old", "Save.sav", "Save.sav.tmp-2-new",
                               "Save.sav.tmp-4-folder", "notes.txt"}));
}

TEST_F(FileStoreTest, RemoveDeletesTheFileAndToleratesNone) {
  FileStore store(dir / "Save.sav");
  ASSERT_TRUE(store.replace("bytes"));
  store.remove();
  EXPECT_EQ(store.read(), std::nullopt);
  EXPECT_TRUE(names(dir).empty());
  store.remove();  // nothing there: no harm
  EXPECT_TRUE(names(dir).empty());
  ASSERT_TRUE(store.replace("again"));
  EXPECT_EQ(store.read(), "again");
}

// Passes every call on to the system and notes it; one named call can be made
// to fail instead, as a full disk or a read-only folder would.
class RecordingCalls : public FileCalls {
 public:
  explicit RecordingCalls(std::string fail = "") : fail_(std::move(fail)) {}
  int create_new(const fs::path& p, bool& taken) override {
    log.push_back("create");
    taken = false;
    return fail_ == "create" ? -1 : real_.create_new(p, taken);
  }
  bool write(int fd, std::string_view b) override {
    log.push_back("write");
    // A full disk takes part of the bytes, then refuses the rest.
    if (fail_ == "write") return real_.write(fd, b.substr(0, b.size() / 2)) && false;
    return real_.write(fd, b);
  }
  bool flush(int fd) override {
    log.push_back("flush");
    return real_.flush(fd) && fail_ != "flush";
  }
  bool close(int fd) override {
    log.push_back("close");
    return real_.close(fd) && fail_ != "close";
  }
  bool rename(const fs::path& from, const fs::path& to) override {
    log.push_back("rename");
    return fail_ != "rename" && real_.rename(from, to);
  }
  void flush_folder(const fs::path& folder) override {
    log.push_back("flush folder");
    real_.flush_folder(folder);
  }
  void remove(const fs::path& p) override {
    log.push_back("remove");
    real_.remove(p);
  }

  Names log;

 private:
  std::string fail_;
  FileCalls& real_ = system_file_calls();
};

TEST_F(FileStoreTest, FlushesTheFileBeforeTheRenameAndTheFolderAfterIt) {
  RecordingCalls calls;
  FileStore store(dir / "Save.sav", calls);
  ASSERT_TRUE(store.replace("new bytes"));
  // A power cut between any two steps leaves the old file or the new one.
  EXPECT_EQ(calls.log, (Names{"create", "write", "flush", "close", "rename", "flush folder"}));
  EXPECT_EQ(store.read(), "new bytes");
}

class FailingStep : public FileStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingStep, KeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
  FileStore plain(dir / "Save.sav");
  ASSERT_TRUE(plain.replace("old bytes"));
  RecordingCalls calls(GetParam());
  FileStore store(dir / "Save.sav", calls);
  EXPECT_FALSE(store.replace(std::string(100000, 'n')));
  EXPECT_EQ(store.read(), "old bytes");
  EXPECT_EQ(names(dir), Names{"Save.sav"});
  EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "rename"),
            std::string(GetParam()) == "rename" ? 1 : 0)
      << "renamed a file that did not reach the disk";
}

// create: a read-only folder; write: a full disk; the rest: what a disk may
// also refuse.
INSTANTIATE_TEST_SUITE_P(Table, FailingStep,
                         ::testing::Values("create", "write", "flush", "close", "rename"));

}  // namespace
}  // namespace rollbook
