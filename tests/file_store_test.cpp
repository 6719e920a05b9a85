#include "platform/file_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "savefile/store_messages.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
  // The signal as a process starts with it: by default SIGXFSZ kills. The
  // store must make the limit a failed write, not the end of the app (a
  // kill fails this suite's process).
  const auto old_handler = std::signal(SIGXFSZ, SIG_DFL);
  FileStore store(dir / "Save.sav");
  ASSERT_TRUE(store.replace("old bytes"));
  // A file-size limit makes the write fail part way, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  // The limit holds for every file of the process: the store's line to
  // stderr goes to a fresh file of the capture's, not to a test log that may
  // be over the limit already (a failed write would mute std::cerr for
  // the tests after this one).
  std::fflush(nullptr);
  testing::internal::CaptureStderr();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = store.replace(std::string(64 * 1024, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  const std::string told = testing::internal::GetCapturedStderr();
  const StoreFailure why = store.failure();
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(why, StoreFailure::size_limit);
  EXPECT_NE(told.find("Save.sav"), std::string::npos) << told;
  EXPECT_EQ(store.read(), "old bytes");
  EXPECT_EQ(names(dir), Names{"Save.sav"}) << "the half-written file was left behind";
}
#endif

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
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    log.push_back("read");
    if (fail_ == "read") return EIO;  // a bad sector, a lost network folder
    return real_.read_file(p, limit, out);
  }
  bool set_mode(int fd, unsigned mode) override {
    log.push_back("mode");
    return fail_ != "mode" && real_.set_mode(fd, mode);
  }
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

#ifdef ROLLBOOK_TEST_RLIMIT
TEST_F(FileStoreTest, AFileSystemWithoutPermissionBitsStillSaves) {
  // fchmod fails with EPERM on a FAT stick or some network shares: the bits
  // are kept where they can be, and the save goes on without them.
  const fs::path p = dir / "Save.sav";
  std::ofstream(p) << "old";
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  RecordingCalls calls("mode");
  FileStore store(p, calls);
  ASSERT_TRUE(store.replace("new bytes"));
  EXPECT_EQ(calls.log,
            (Names{"create", "mode", "write", "flush", "close", "rename", "flush folder"}));
  EXPECT_EQ(slurp(p), "new bytes");
  EXPECT_EQ(names(dir), Names{"Save.sav"});
  // And again: every save, not only the first.
  ASSERT_TRUE(store.replace("newer bytes"));
  EXPECT_EQ(slurp(p), "newer bytes");
}
#endif

TEST_F(FileStoreTest, AReadThatFailsIsNoMissingFile) {
  FileStore plain(dir / "Save.sav");
  ASSERT_TRUE(plain.replace("[Save1]\nstrength=14\n"));
  RecordingCalls calls("read");
  FileStore store(dir / "Save.sav", calls);
  EXPECT_EQ(store.read(), std::nullopt);
  EXPECT_EQ(store.read_error(), "input/output error");
  EXPECT_EQ(calls.log, Names{"read"}) << "one read a use";
  // No file at all is not an error.
  RecordingCalls none;
  FileStore missing(dir / "Other.sav", none);
  EXPECT_EQ(missing.read(), std::nullopt);
  EXPECT_EQ(missing.read_error(), "");
}

TEST_F(FileStoreTest, AFileAboveTheBoundIsNotRead) {
  { std::ofstream(dir / "Save.sav") << "[Save1]\n"; }
  // Sparse: it takes no room on the disk.
  fs::resize_file(dir / "Save.sav", max_save_bytes + 1);
  FileStore store(dir / "Save.sav");
  EXPECT_EQ(store.read(), std::nullopt);
  EXPECT_EQ(store.read_error(), "it is larger than 64 MB");
  fs::resize_file(dir / "Save.sav", max_save_bytes);
  const auto at_the_bound = store.read();
  ASSERT_TRUE(at_the_bound);
  EXPECT_EQ(at_the_bound->size(), max_save_bytes);
}

#ifdef ROLLBOOK_TEST_RLIMIT
TEST_F(FileStoreTest, SavesThroughASymbolicLinkAndKeepsTheLink) {
  // The save lives in a synced folder; the app's folder holds a link to it.
  fs::create_directories(dir / "synced");
  fs::create_directories(dir / "app");
  std::ofstream(dir / "synced" / "real.sav") << "old";
  fs::create_symlink(fs::path("..") / "synced" / "real.sav", dir / "app" / "Save.sav");
  FileStore store(dir / "app" / "Save.sav");
  EXPECT_EQ(store.read(), "old");
  ASSERT_TRUE(store.replace("new bytes"));
  EXPECT_TRUE(fs::is_symlink(dir / "app" / "Save.sav"));
  EXPECT_EQ(slurp(dir / "synced" / "real.sav"), "new bytes");
  EXPECT_EQ(names(dir / "app"), Names{"Save.sav"});
  EXPECT_EQ(names(dir / "synced"), Names{"real.sav"});
  // A link whose file is not there yet: the save makes that file.
  fs::create_symlink(dir / "synced" / "later.sav", dir / "Later.sav");
  FileStore later(dir / "Later.sav");
  EXPECT_EQ(later.read(), std::nullopt);
  EXPECT_EQ(later.read_error(), "");
  ASSERT_TRUE(later.replace("made"));
  EXPECT_TRUE(fs::is_symlink(dir / "Later.sav"));
  EXPECT_EQ(slurp(dir / "synced" / "later.sav"), "made");
}

// What a name is, without following a link.
char kind_of(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISCHR(st.st_mode)) return 'c';
  if (S_ISSOCK(st.st_mode)) return 's';
  if (S_ISDIR(st.st_mode)) return 'd';
  return S_ISREG(st.st_mode) ? 'f' : '?';
}

TEST_F(FileStoreTest, ASaveThroughALinkToNoRegularFileIsRefused) {
  // Each target is made here, in the test's own folder: were the refusal
  // missing, a rename would only replace that node, never the system's.
  fs::create_directories(dir / "nodes");
  const struct {
    const char* what;
    char kind;
    bool (*make)(const fs::path&);
  } cases[] = {
      {"a pipe", 'p', [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a character device like /dev/null", 'c',
       [](const fs::path& p) {
         return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // needs root
       }},
      {"a socket", 's',
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         if (fd < 0 || p.string().size() >= sizeof a.sun_path) return false;
         std::strcpy(a.sun_path, p.c_str());
         const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
         ::close(fd);
         return ok;
       }},
      {"a folder", 'd', [](const fs::path& p) { return fs::create_directory(p); }},
  };
  int tried = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path node = dir / "nodes" / "target";
    fs::remove_all(node);
    fs::remove(dir / "Save.sav");
    if (!c.make(node)) {
      std::printf("skipped %s: it cannot be made here\n", c.what);
      continue;
    }
    ++tried;
    // Through a link, and (a pipe or device named Save.sav) without one.
    fs::create_symlink(node, dir / "Save.sav");
    for (const fs::path& name : {dir / "Save.sav", node}) {
      FileStore store(name);
      EXPECT_EQ(store.read(), std::nullopt);
      EXPECT_FALSE(store.replace("[Save1]\nstrength=14\n"));
      EXPECT_EQ(store.failure(), StoreFailure::not_a_file);
      EXPECT_EQ(kind_of(node), c.kind) << "the target was replaced";
      EXPECT_EQ(kind_of(dir / "Save.sav"), 'l');
      EXPECT_EQ(names(dir / "nodes"), Names{"target"}) << "a temporary file was left behind";
    }
  }
  EXPECT_GE(tried, 3);
}

// In a child process with a mount namespace of its own (nothing it mounts
// is seen outside it): a file mounted over Save.sav, from another file
// system or from the same one, which no rename can replace, saved to by its
// own name or through a link to it. The child's exit code: 0 refused for
// the reason expected, 1 not, 2 the namespace cannot be had.
int save_over_a_mounted_file(const fs::path& dir, bool other_file_system, bool through_link) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      ::_exit(2);
    const fs::path source = dir / "elsewhere";
    fs::create_directories(source);
    if (other_file_system && ::mount("none", source.c_str(), "tmpfs", 0, nullptr) != 0) ::_exit(2);
    std::ofstream(source / "real.sav") << "mounted";
    std::ofstream(dir / "Save.sav") << "under the mount";
    if (::mount((source / "real.sav").c_str(), (dir / "Save.sav").c_str(), nullptr, MS_BIND,
                nullptr) != 0)
      ::_exit(2);
    if (through_link) fs::create_symlink("Save.sav", dir / "Link.sav");
    FileStore store(dir / (through_link ? "Link.sav" : "Save.sav"));
    const StoreFailure why = through_link ? StoreFailure::other_disk : StoreFailure::mounted;
    const bool refused = !store.replace("new") && store.failure() == why;
    std::ifstream in(dir / "Save.sav");
    std::string kept;
    std::getline(in, kept);
    std::error_code ec;
    int others = 0;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const fs::path name = e.path().filename();
      others += name != "Save.sav" && name != "elsewhere" && name != "Link.sav";
    }
    ::_exit(refused && kept == "mounted" && others == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

TEST_F(FileStoreTest, AFileMountedOverTheSaveIsRefusedAndSaid) {
  for (const bool other : {true, false}) {
    for (const bool link : {false, true}) {
      const std::string what =
          std::string(other ? "from another file system" : "from the same one") +
          (link ? ", through a link" : "");
      const fs::path d = dir / ((other ? "other" : "same") + std::string(link ? "_link" : ""));
      fs::create_directories(d);
      const int result = save_over_a_mounted_file(d, other, link);
      if (result == 2) GTEST_SKIP() << "no mount namespace here (it takes root)";
      EXPECT_EQ(result, 0) << what;
    }
  }
}

// Told as it is: a link is named only when there is one.
TEST(MountedSave, TheReasonNamesTheMountAndALinkOnlyWhenThereIsOne) {
  EXPECT_EQ(store_failure_text("Not saved", StoreFailure::mounted, StorePlace::disk),
            "Not saved: Save.sav is a file mounted on its own (a bind mount), which cannot be "
            "replaced");
  EXPECT_EQ(store_failure_text("Not saved", StoreFailure::other_disk, StorePlace::disk),
            "Not saved: Save.sav links to a file mounted on its own, which cannot be replaced");
}

TEST_F(FileStoreTest, KeepsThePermissionBits) {
  for (const unsigned mode : {0600u, 0640u, 0660u, 0644u, 0604u}) {
    const fs::path p = dir / "Save.sav";
    fs::remove(p);
    std::ofstream(p) << "old";
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    FileStore store(p);
    ASSERT_TRUE(store.replace("new")) << std::oct << mode;
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(slurp(p), "new");
  }
}

TEST_F(FileStoreTest, AFileItsOwnerMayNotWriteIsNotReplaced) {
  // By its mode bits: root passes every access() test.
  for (const unsigned mode : {0444u, 0400u, 0555u, 0044u}) {
    const fs::path p = dir / "Save.sav";
    if (fs::exists(p)) ::chmod(p.c_str(), 0600);
    fs::remove(p);
    std::ofstream(p) << "the player's own";
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    FileStore store(p);
    EXPECT_FALSE(store.replace("new")) << std::oct << mode;
    EXPECT_EQ(store.failure(), StoreFailure::read_only);
    ::chmod(p.c_str(), 0600);
    EXPECT_EQ(slurp(p), "the player's own");
    EXPECT_EQ(names(dir), Names{"Save.sav"});
  }
}

// The id of a process that has ended.
long ended_process() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

TEST_F(FileStoreTest, TheSweepRemovesOnlyOurTemporaryFilesOfEndedSaves) {
  const std::string dead = std::to_string(ended_process());
  const std::string live = std::to_string(::getppid());  // the process that started the test
  const std::string self = std::to_string(::getpid());   // a save of ours cut short earlier
  // After the file's own name: whether the name is one of ours, and whether
  // the sweep removes it.
  const struct {
    std::string rest;
    bool ours, swept;
  } cases[] = {
      {".rollbook-tmp-" + dead + "-123456789-0-0", true, true},
      {".rollbook-tmp-" + self + "-5-1-2", true, true},
      // The temporary file of the copy a write in place keeps.
      {".rollbook-copy.rollbook-tmp-" + dead + "-1-2-3", true, true},
      {".rollbook-tmp-" + live + "-1-2-3", true, false},  // a running copy's
      {".rollbook-copy.rollbook-tmp-" + live + "-1-2-3", true, false},
      // Names a player or another tool gives: not ours, whatever digits they hold.
      {".tmp-2024-12-25", false, false},
      {".tmp-99999-1-2", false, false},
      {".tmp-" + dead + "-42-3-0", false, false},
      {".tmp-backup", false, false},
      {".tmp-1", false, false},
      {".rollbook-tmp-1-2-3", false, false},
      {".rollbook-tmp-1-2-3-4-5", false, false},
      {".rollbook-tmp-1-2-3-x", false, false},
      {".rollbook-tmp-0-1-2-3", false, false},
      {".rollbook-tmp--1-2-3", false, false},
      {".rollbook-copy.tmp-" + dead + "-1-2-3", false, false},
      {".rollbook-copy", false, false},  // put back or left, never swept
      {".old", false, false},
  };
  // The save, and the recovery copy of unsaved values beside it, each
  // swept by its own store; neither sweeps the other's.
  for (const std::string file : {"Save.sav", "Unsaved.sav"}) {
    SCOPED_TRACE(file);
    const std::string other = file == "Save.sav" ? "Unsaved.sav" : "Save.sav";
    const fs::path here = dir / file;
    fs::create_directories(here.string() + ".d");
    const fs::path folder = here.string() + ".d";
    for (const auto& c : cases) std::ofstream(folder / (file + c.rest)) << "kept";
    const std::string theirs = other + ".rollbook-tmp-" + dead + "-1-2-3";
    const std::string folder_named_ours = file + ".rollbook-tmp-" + dead + "-9-9-9";
    std::ofstream(folder / theirs) << "kept";
    std::ofstream(folder / "notes.txt") << "kept";
    fs::create_directories(folder / folder_named_ours);
    std::ofstream(folder / file) << "the save";
    FileStore store(folder / file);
    EXPECT_EQ(store.sweep_temporaries(), "");
    Names expected = {file, folder_named_ours, theirs, "notes.txt"};
    for (const auto& c : cases) {
      if (!c.swept) expected.push_back(file + c.rest);
      EXPECT_EQ(is_our_temporary(file + c.rest, file), c.ours) << c.rest;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(folder), expected);
    EXPECT_EQ(slurp(folder / file), "the save");
  }
}
#endif

}  // namespace
}  // namespace rollbook
