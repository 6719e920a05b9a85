#include "platform/file_store.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define ROLLBOOK_POSIX_FILES 1
#endif

namespace rollbook {

namespace fs = std::filesystem;

namespace {

// A name no other writer (another save of ours, another copy of the app)
// picks at the same moment; creation is exclusive anyway, this only keeps
// retries rare.
fs::path temp_beside(const fs::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name = target.filename().string() + ".tmp-";
#ifdef ROLLBOOK_POSIX_FILES
  name += std::to_string(::getpid()) + "-";
#endif
  name += std::to_string(ticks) + "-" + std::to_string(counter++) + "-" + std::to_string(attempt);
  return target.parent_path() / name;
}

// Temporary files of saves that a crash or a kill cut short stay beside the
// save; a save sweeps those old enough that no save can still be writing
// them (one takes milliseconds).
void sweep_stale_temps(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp-";
  const auto folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.filename().string().rfind(prefix, 0) != 0) continue;
    std::error_code time_ec;
    const auto written = fs::last_write_time(p, time_ec);
    if (!time_ec && written < cutoff && it->is_regular_file(time_ec)) fs::remove(p, time_ec);
  }
}

#ifdef ROLLBOOK_POSIX_FILES

class SystemCalls : public FileCalls {
 public:
  int create_new(const fs::path& p, bool& taken) override {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    taken = fd < 0 && errno == EEXIST;
    return fd;
  }
  bool write(int fd, std::string_view bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  bool flush(int fd) override { return ::fsync(fd) == 0; }
  bool close(int fd) override { return ::close(fd) == 0; }
  bool rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  // Makes the rename itself survive a power cut; a failure here loses nothing.
  void flush_folder(const fs::path& folder) override {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }
  void remove(const fs::path& p) override { ::unlink(p.c_str()); }
};

#else

// Without POSIX: C's exclusive create and a flush of its buffer are the best
// there is; the handle stands in for a descriptor.
class SystemCalls : public FileCalls {
 public:
  int create_new(const fs::path& p, bool& taken) override {
    std::error_code ec;
    taken = fs::exists(p, ec);
    if (taken) return -1;
    files_[0] = std::fopen(p.string().c_str(), "wbx");
    return files_[0] ? 0 : -1;
  }
  bool write(int, std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), files_[0]) == bytes.size();
  }
  bool flush(int) override { return std::fflush(files_[0]) == 0; }
  bool close(int) override { return std::fclose(files_[0]) == 0; }
  bool rename(const fs::path& from, const fs::path& to) override {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
  }
  void flush_folder(const fs::path&) override {}
  void remove(const fs::path& p) override {
    std::error_code ec;
    fs::remove(p, ec);
  }

 private:
  std::FILE* files_[1] = {nullptr};
};

#endif

StoreFailure failure_of(int err) {
  switch (err) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return StoreFailure::full;
    case EACCES:
    case EPERM:
    case EROFS:
      return StoreFailure::blocked;
    default:
      return StoreFailure::other;
  }
}

}  // namespace

FileCalls& system_file_calls() {
  static SystemCalls calls;
  return calls;
}

std::optional<std::string> FileStore::read() {
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileStore::replace(std::string_view bytes) {
  std::error_code ec;
  const fs::path folder = path_.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  fs::path temp;
  int fd = -1;
  bool taken = true;
  errno = 0;
  for (int attempt = 0; attempt < 8 && fd < 0 && taken; ++attempt) {
    temp = temp_beside(path_, attempt);
    fd = calls_.create_new(temp, taken);
  }
  // The system's reason for the first step that failed, for the log.
  const auto why = [&](const char* step) {
    const int err = errno;
    failure_ = failure_of(err);
    std::cerr << path_.filename().string() << ": " << step << " failed";
    if (err != 0) std::cerr << ": " << std::strerror(err);
    std::cerr << '\n';
  };
  if (fd < 0) {
    why("creating the temporary file");
    return false;  // nothing was made, nothing to undo
  }
  // The bytes reach the disk before the rename makes them the save.
  bool ok = calls_.write(fd, bytes);
  if (!ok) why("writing");
  if (ok && !calls_.flush(fd)) {
    why("flushing");
    ok = false;
  }
  if (!calls_.close(fd) && ok) {
    why("closing");
    ok = false;
  }
  if (ok && calls_.rename(temp, path_)) {
    calls_.flush_folder(folder);
    sweep_stale_temps(path_);
    return true;
  }
  if (ok) why("renaming over the save");
  calls_.remove(temp);  // only the file we made
  return false;
}

void FileStore::remove() {
  std::error_code ec;
  if (fs::is_regular_file(path_, ec)) fs::remove(path_, ec);
}

}  // namespace rollbook
