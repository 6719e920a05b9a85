// A Save.sav with more than one name (a hard link): a save writes the file
// itself, so every name sees it, and a kill at any step of that write
// leaves the old bytes or the new ones once the next start has looked.
#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/file_store.hpp"
#include "platform/in_place_copy.hpp"

namespace rollbook {
namespace {

namespace fs = std::filesystem;

class HardLink : public ::testing::Test {
 protected:
  HardLink()
      : dir(fs::temp_directory_path() / ("rollbook_hard_link_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(std::random_device{}()))) {
    fs::create_directories(dir);
    put(save, old_bytes);
    ::chmod(save.c_str(), 0640);
    fs::create_hard_link(save, other);
  }
  ~HardLink() override { fs::remove_all(dir); }

  static void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Both names are still one file.
  void expect_one_file() const {
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(save.c_str(), &a), 0);
    ASSERT_EQ(::stat(other.c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino) << "the save was split from its other name";
    EXPECT_EQ(a.st_nlink, 2u);
    EXPECT_EQ(a.st_mode & 07777, 0640u);
  }

  fs::path dir;
  fs::path save = dir / "Save.sav";
  fs::path other = dir / "Backup of Save.sav";
  // The new bytes are shorter: a write cut short without the cut to size
  // would show the old file's tail.
  const std::string old_bytes =
      "[Save1]\nprofilename1=\"Mira\"\nstrength=14\n" + std::string(3000, ';') + "\n";
  const std::string new_bytes = "[Save1]\nprofilename1=\"Kestrel\"\nstrength=9\n";
};

TEST_F(HardLink, EveryNameSeesTheSave) {
  FileStore store(save);
  for (const std::string& bytes : {new_bytes, old_bytes + "longer\n", std::string(), new_bytes}) {
    ASSERT_TRUE(store.replace(bytes));
    EXPECT_EQ(slurp(save), bytes);
    EXPECT_EQ(slurp(other), bytes);
    expect_one_file();
    EXPECT_EQ(names(), (std::vector<std::string>{"Backup of Save.sav", "Save.sav"}))
        << "the copy of the old bytes was left";
  }
  EXPECT_EQ(store.sweep_temporaries(), "");
}

// The system's calls, but the process kills itself (as the platform would:
// SIGKILL, no clean-up) at the n-th call of one step; a write is killed
// half way through its bytes. Or that call fails instead.
class KillingCalls : public FileCalls {
 public:
  KillingCalls(std::string step, int nth, bool fail = false)
      : step_(std::move(step)), nth_(nth), fail_(fail) {}
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    return real_.read_file(p, limit, out);
  }
  int create_new(const fs::path& p, bool& taken) override { return real_.create_new(p, taken); }
  bool set_mode(int fd, unsigned mode) override { return real_.set_mode(fd, mode); }
  bool write(int fd, std::string_view b) override {
    if (at("write")) {
      if (fail_) return real_.write(fd, b.substr(0, b.size() / 2)) && false;
      real_.write(fd, b.substr(0, b.size() / 2));
      die();
    }
    return real_.write(fd, b);
  }
  bool flush(int fd) override { return !at("flush") && real_.flush(fd); }
  bool close(int fd) override { return real_.close(fd); }
  bool rename(const fs::path& from, const fs::path& to) override {
    return !at("rename") && real_.rename(from, to);
  }
  void flush_folder(const fs::path& f) override { real_.flush_folder(f); }
  void remove(const fs::path& p) override {
    if (!at("remove")) real_.remove(p);
  }
  int open_in_place(const fs::path& p) override {
    return at("open in place") ? -1 : real_.open_in_place(p);
  }
  bool truncate(int fd, std::size_t size) override {
    return !at("truncate") && real_.truncate(fd, size);
  }

 private:
  // True when this call is the one to fail; it never returns when it is the one to kill.
  bool at(const char* step) {
    if (step_ != step || ++seen_ != nth_) return false;
    if (!fail_) die();
    return true;
  }
  [[noreturn]] static void die() {
    ::raise(SIGKILL);
    ::_exit(99);  // not reached
  }
  std::string step_;
  int nth_;
  bool fail_;
  int seen_ = 0;
  FileCalls& real_ = system_file_calls();
};

TEST_F(HardLink, AKillAtAnyStepLeavesTheOldBytesOrTheNewOnesAfterTheNextStart) {
  // The steps of a save in place, in order: the copy's temporary file is
  // written (write 1), flushed (flush 1) and renamed to the copy; the file
  // itself is opened, written (write 2), cut to size, flushed (flush 2); the
  // copy is removed.
  const struct {
    const char* step;
    int nth;
    bool now_new;   // the save had ended: the new bytes stay
    bool put_back;  // the start says it put the old bytes back
  } cases[] = {
      {"write", 1, false, false},        {"flush", 1, false, false}, {"rename", 1, false, false},
      {"open in place", 1, false, true}, {"write", 2, false, true},  {"truncate", 1, false, true},
      {"flush", 2, true, false},         {"remove", 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.nth));
    put(save, old_bytes);  // through both names: the file is written, not replaced
    const pid_t pid = ::fork();
    if (pid == 0) {
      KillingCalls calls(c.step, c.nth);
      FileStore(save, calls).replace(new_bytes);
      ::_exit(0);  // the save ended without reaching its kill
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the kill was not reached";
    // The next start.
    FileStore store(save);
    const std::string said = store.sweep_temporaries();
    const std::string& expected = c.now_new ? new_bytes : old_bytes;
    EXPECT_TRUE(slurp(save) == expected) << "not one whole version: " << slurp(save).size();
    EXPECT_TRUE(slurp(other) == expected);
    expect_one_file();
    EXPECT_EQ(said, c.put_back ? "Save.sav was put back as it was before a save that was cut short."
                               : "");
    EXPECT_EQ(names(), (std::vector<std::string>{"Backup of Save.sav", "Save.sav"}));
    // And the store works on.
    ASSERT_TRUE(store.replace(new_bytes));
    EXPECT_EQ(slurp(other), new_bytes);
  }
}

TEST_F(HardLink, AFailedWriteInPlacePutsTheOldBytesBackAtOnce) {
  for (const char* step : {"open in place", "write", "truncate", "flush"}) {
    SCOPED_TRACE(step);
    put(save, old_bytes);
    // The first write is the copy's; the one in place is the second.
    KillingCalls calls(step, std::string(step) == "write" || std::string(step) == "flush" ? 2 : 1,
                       true);
    FileStore store(save, calls);
    EXPECT_FALSE(store.replace(new_bytes));
    EXPECT_TRUE(slurp(save) == old_bytes);
    EXPECT_TRUE(slurp(other) == old_bytes);
    expect_one_file();
    EXPECT_EQ(names(), (std::vector<std::string>{"Backup of Save.sav", "Save.sav"}));
  }
}

// A save in place killed half way through writing the file itself.
void kill_in_place_write(const fs::path& save, const std::string& bytes) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    KillingCalls calls("write", 2);
    FileStore(save, calls).replace(bytes);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

TEST_F(HardLink, ACopyOfAFileAtTheBoundIsPutBackInEitherForm) {
  // The old file as large as a save may be, the new bytes written over its
  // start and the file not yet cut to size.
  const std::string old_file(max_save_bytes, ';');
  const fs::path copy = copy_beside(save);
  put(copy, in_place_copy(old_file, new_bytes));
  put(save, new_bytes + old_file.substr(new_bytes.size()));
  EXPECT_EQ(FileStore(save).sweep_temporaries(),
            "Save.sav was put back as it was before a save that was cut short.");
  EXPECT_TRUE(slurp(other) == old_file);
  expect_one_file();
  EXPECT_FALSE(fs::exists(copy));

  // The earlier form: the old bytes after a line with the new size.
  const std::string line =
      "rollbook copy of the bytes before a save of 67108864 bytes, 12345678901234567890\n";
  put(copy, line);
  fs::resize_file(copy, line.size() + max_save_bytes);  // sparse
  put(save, "[Save1]\nstr");                            // cut short at the size it was to have
  fs::resize_file(save, max_save_bytes);
  EXPECT_EQ(FileStore(save).sweep_temporaries(),
            "Save.sav was put back as it was before a save that was cut short.");
  EXPECT_EQ(slurp(other), std::string(max_save_bytes, '\0'));
  expect_one_file();
  EXPECT_FALSE(fs::exists(copy));
}

// The copy a start finds, and Save.sav changed since the save was cut
// short: Save.sav stays as it is, and the old bytes go to a file of their
// own that no later save writes over.
TEST_F(HardLink, AFileChangedSinceACutShortSaveIsKeptAndSoAreItsOldBytes) {
  const std::string repaired = "[Save1]\nprofilename1=\"Mira\"\nstrength=18\n";
  const std::string kept_name = "Save.sav.rollbook-kept";
  kill_in_place_write(save, new_bytes);
  ASSERT_TRUE(fs::exists(copy_beside(save))) << "the kill was not reached";
  put(save, repaired);  // by hand, through both names
  FileStore store(save);
  EXPECT_EQ(store.sweep_temporaries(),
            "A save to Save.sav was cut short and the file was changed since, so both are kept: "
            "Save.sav as it is, and its bytes from before that save in Save.sav.rollbook-kept.");
  EXPECT_EQ(slurp(save), repaired);
  EXPECT_EQ(slurp(other), repaired);
  expect_one_file();
  EXPECT_EQ(slurp(dir / kept_name), old_bytes);
  EXPECT_EQ(fs::status(dir / kept_name).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(names(), (std::vector<std::string>{"Backup of Save.sav", "Save.sav", kept_name}));

  // Later saves in place, and a second such start, leave the first kept
  // bytes as they are.
  ASSERT_TRUE(store.replace(new_bytes));
  EXPECT_EQ(store.sweep_temporaries(), "");
  kill_in_place_write(save, old_bytes + "more\n");
  fs::remove(save);
  EXPECT_EQ(FileStore(save).sweep_temporaries(),
            "A save to Save.sav was cut short and the file was removed since; its bytes from "
            "before that save are kept in Save.sav.rollbook-kept-2.");
  EXPECT_EQ(slurp(dir / kept_name), old_bytes);
  EXPECT_EQ(slurp(dir / (kept_name + "-2")), new_bytes);
  EXPECT_EQ(names(), (std::vector<std::string>{"Backup of Save.sav", kept_name, kept_name + "-2"}));
}

// A copy of the form earlier builds wrote (the new bytes' size, not the
// bytes), beside a file repaired by hand to another size.
TEST_F(HardLink, AnEarlierCopyBesideAFileOfAnotherSizeIsKeptToo) {
  const std::string repaired = "[Save1]\nprofilename1=\"Mira\"\nstrength=18\n";
  ASSERT_LT(repaired.size(), new_bytes.size());
  put(copy_beside(save), "rollbook copy of the bytes before a save of " +
                             std::to_string(new_bytes.size()) + " bytes, 123\n" + old_bytes);
  put(save, repaired);
  EXPECT_NE(FileStore(save).sweep_temporaries().find("so both are kept"), std::string::npos);
  EXPECT_EQ(slurp(other), repaired);
  EXPECT_EQ(slurp(dir / "Save.sav.rollbook-kept"), old_bytes);
  EXPECT_FALSE(fs::exists(copy_beside(save)));
}

TEST_F(HardLink, ADamagedCopyAndTheFileAreLeftAsTheyAre) {
  const fs::path copy = copy_beside(save);
  const std::string whole = in_place_copy(old_bytes, new_bytes);
  const std::string damaged = whole.substr(0, whole.size() - 1);
  put(copy, damaged);
  put(save, new_bytes.substr(0, 10) + old_bytes.substr(10));
  EXPECT_EQ(FileStore(save).sweep_temporaries(),
            "A copy of Save.sav's old bytes, Save.sav.rollbook-copy, could not be read (it is "
            "damaged); both are left as they are.");
  EXPECT_EQ(slurp(copy), damaged);
  EXPECT_EQ(slurp(other), new_bytes.substr(0, 10) + old_bytes.substr(10));
}

TEST_F(HardLink, AFileNamedLikeTheCopyButNotOneIsLeftAlone) {
  const fs::path copy = copy_beside(save);
  EXPECT_EQ(copy.filename(), "Save.sav.rollbook-copy");
  for (const std::string& bytes : {std::string("notes\nof mine\n"), std::string("no line end")}) {
    put(copy, bytes);
    EXPECT_EQ(FileStore(save).sweep_temporaries(), "");
    EXPECT_EQ(slurp(save), old_bytes);
    EXPECT_EQ(slurp(copy), bytes);
  }
}

}  // namespace
}  // namespace rollbook

#endif
