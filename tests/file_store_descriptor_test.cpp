// The save's temporary file is closed exactly once, whichever step fails: a
// leaked descriptor shows on no disk (an open file can still be unlinked),
// so a ledger of the descriptors pins it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/file_store.hpp"

namespace rollbook {
namespace {

namespace fs = std::filesystem;

// The system's calls, with every descriptor they hand out and close noted;
// the step named `fail` fails as a full or a read-only disk would.
class DescriptorLedger : public FileCalls {
 public:
  explicit DescriptorLedger(std::string fail) : fail_(std::move(fail)) {}
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    return real_.read_file(p, limit, out);
  }
  bool set_mode(int fd, unsigned mode) override {
    used_after_close |= closes.at(fd) > 0;
    return fail_ != "mode" && real_.set_mode(fd, mode);
  }
  int create_new(const fs::path& p, bool& taken) override {
    const int fd = real_.create_new(p, taken);
    if (fd >= 0) closes[fd] = 0, paths[fd] = p;
    return fd;
  }
  bool write(int fd, std::string_view b) override {
    used_after_close |= closes.at(fd) > 0;
    return fail_ != "write" && real_.write(fd, b);
  }
  bool flush(int fd) override {
    used_after_close |= closes.at(fd) > 0;
    return real_.flush(fd) && fail_ != "flush";
  }
  bool close(int fd) override {
    ++closes.at(fd);
    // A second close of a number would close whatever the system gave it next.
    const bool ok = closes.at(fd) == 1 && real_.close(fd);
    return ok && fail_ != "close";
  }
  bool rename(const fs::path& from, const fs::path& to) override {
    for (const auto& [fd, p] : paths) renamed_open |= p == from && closes.at(fd) == 0;
    return fail_ != "rename" && real_.rename(from, to);
  }
  void flush_folder(const fs::path& folder) override { real_.flush_folder(folder); }
  void remove(const fs::path& p) override {
    // Some systems refuse to remove a file that is still open.
    for (const auto& [fd, q] : paths) removed_open |= q == p && closes.at(fd) == 0;
    real_.remove(p);
  }

  std::map<int, int> closes;  // descriptor: how many times closed
  std::map<int, fs::path> paths;
  bool used_after_close = false, renamed_open = false, removed_open = false;

 private:
  std::string fail_;
  FileCalls& real_ = system_file_calls();
};

class TemporaryDescriptor : public ::testing::TestWithParam<const char*> {
 protected:
  TemporaryDescriptor()
      : dir(fs::temp_directory_path() /
            ("rollbook_descriptor_" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir);
  }
  ~TemporaryDescriptor() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(TemporaryDescriptor, IsClosedExactlyOnceBeforeItsFileIsRenamedOrRemoved) {
  const std::string fail = GetParam();
  DescriptorLedger calls(fail);
  FileStore store(dir / "Save.sav", calls);
  EXPECT_EQ(store.replace(std::string(4096, 'n')), fail.empty());
  ASSERT_EQ(calls.closes.size(), 1u) << "one temporary file a save";
  EXPECT_EQ(calls.closes.begin()->second, 1)
      << "closed " << calls.closes.begin()->second << " times after a failed " << fail;
  EXPECT_FALSE(calls.used_after_close);
  EXPECT_FALSE(calls.renamed_open);
  EXPECT_FALSE(calls.removed_open);
}

// "" is the save that succeeds.
INSTANTIATE_TEST_SUITE_P(EveryStep, TemporaryDescriptor,
                         ::testing::Values("", "write", "flush", "close", "rename"),
                         [](const auto& info) {
                           const std::string s = info.param;
                           return s.empty() ? std::string("none") : s;
                         });

TEST(TemporaryDescriptorCreate, AFailedCreateClosesNothing) {
  struct NoCreate : DescriptorLedger {
    NoCreate() : DescriptorLedger("") {}
    int create_new(const fs::path&, bool& taken) override {
      taken = false;
      return -1;
    }
    bool close(int) override {
      ++closed_anything;
      return true;
    }
    int closed_anything = 0;
  } calls;
  const fs::path dir = fs::temp_directory_path() / "rollbook_descriptor_create";
  FileStore store(dir / "Save.sav", calls);
  EXPECT_FALSE(store.replace("bytes"));
  EXPECT_EQ(calls.closed_anything, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rollbook
