// Why a write of the save failed, as the file store reports it for the
// player's message, and the lock that keeps one copy of the app per folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>

#include "platform/file_store.hpp"
#include "platform/folder_lock.hpp"

namespace rollbook {
namespace {

namespace fs = std::filesystem;

fs::path fresh_dir(const char* what) {
  const fs::path d = fs::temp_directory_path() / (std::string("rollbook_store_failure_") + what +
                                                  "_" + std::to_string(std::random_device{}()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The system's calls, but the named step fails with the error given.
class FailingCalls : public FileCalls {
 public:
  FailingCalls(std::string step, int err) : step_(std::move(step)), err_(err) {}
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    return real_.read_file(p, limit, out);
  }
  bool set_mode(int fd, unsigned mode) override { return real_.set_mode(fd, mode); }
  int create_new(const fs::path& p, bool& taken) override {
    taken = false;
    if (step_ == "create") return errno = err_, -1;
    return real_.create_new(p, taken);
  }
  bool write(int fd, std::string_view b) override {
    if (step_ == "write") return errno = err_, false;
    return real_.write(fd, b);
  }
  bool flush(int fd) override { return real_.flush(fd); }
  bool close(int fd) override { return real_.close(fd); }
  bool rename(const fs::path& from, const fs::path& to) override {
    if (step_ == "rename") return errno = err_, false;
    return real_.rename(from, to);
  }
  void flush_folder(const fs::path& f) override { real_.flush_folder(f); }
  void remove(const fs::path& p) override { real_.remove(p); }

 private:
  std::string step_;
  int err_;
  FileCalls& real_ = system_file_calls();
};

TEST(StoreFailure, TheFileStoreSaysWhyTheWriteFailed) {
  const struct {
    const char* step;
    int err;
    StoreFailure why;
  } cases[] = {
      {"write", ENOSPC, StoreFailure::full},
      {"create", EACCES, StoreFailure::blocked},
      {"create", EROFS, StoreFailure::blocked},
      {"rename", EPERM, StoreFailure::blocked},
      {"write", EIO, StoreFailure::other},
      {"write", EFBIG, StoreFailure::size_limit},
      // What a file mounted over Save.sav's name gives a rename (no link
      // here: the save names the mount, not a link).
      {"rename", EXDEV, StoreFailure::mounted},
      {"rename", EBUSY, StoreFailure::mounted},
  };
  const fs::path dir = fresh_dir("why");
  for (const auto& c : cases) {
    FailingCalls calls(c.step, c.err);
    FileStore store(dir / "Save.sav", calls);
    EXPECT_FALSE(store.replace("bytes"));
    EXPECT_EQ(store.failure(), c.why) << c.step << " " << c.err;
    EXPECT_EQ(store.place(), StorePlace::disk);
  }
  fs::remove_all(dir);
}

TEST(FolderLock, OneHolderAtATime) {
  const fs::path dir = fresh_dir("lock");
  EXPECT_TRUE(hold_folder(dir / "Rollbook"));
  EXPECT_TRUE(fs::is_directory(dir / "Rollbook")) << "a missing folder is made";
  EXPECT_FALSE(hold_folder(dir / "Rollbook")) << "a second holder is refused";
  EXPECT_TRUE(hold_folder(dir / "Other")) << "another folder is another save";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Rollbook"), fs::directory_iterator{}), 0)
      << "the lock makes no file";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rollbook
