#include "platform/file_store.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define ROLLBOOK_POSIX_FILES 1
#endif

namespace rollbook {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temp_mark = ".rollbook-tmp-";
constexpr std::string_view old_temp_mark = ".tmp-";  // what earlier versions made

long long process_id() {
#ifdef ROLLBOOK_POSIX_FILES
  return ::getpid();
#else
  return 0;
#endif
}

// A name no other writer (another save of ours, another copy of the app)
// picks at the same moment; creation is exclusive anyway, this only keeps
// retries rare. The process id comes first, so a sweep can spare the files
// of a copy that is still running.
fs::path temp_beside(const fs::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name = target.filename().string();
  name += temp_mark;
  name += std::to_string(process_id()) + "-" + std::to_string(ticks) + "-" +
          std::to_string(counter++) + "-" + std::to_string(attempt);
  return target.parent_path() / name;
}

// "12-34-5-0": `groups` runs of digits joined by "-", the first one put in `first`.
bool digit_groups(std::string_view s, int lo, int hi, long long& first) {
  int groups = 0;
  first = -1;
  while (true) {
    std::size_t n = 0;
    long long v = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9' && n < 19) v = v * 10 + (s[n++] - '0');
    if (n == 0) return false;
    if (groups++ == 0) first = v;
    s.remove_prefix(n);
    if (s.empty()) return groups >= lo && groups <= hi;
    if (s.front() != '-') return false;
    s.remove_prefix(1);
  }
}

// Saves of another running process may still be writing their files.
bool running_elsewhere(long long pid) {
#ifdef ROLLBOOK_POSIX_FILES
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
  (void)pid;
  return false;
#endif
}

// Follows a symbolic link (and a link to a link) to the file it names, so
// the save replaces that file and the link stays a link.
fs::path resolve_links(fs::path p) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

std::string reason(int err) {
  std::string s = std::strerror(err);
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

// The process id in one of our temporary names, or -1 for a name not ours.
long long temporary_writer(std::string_view file_name, std::string_view save_name) {
  if (save_name.empty() || file_name.substr(0, save_name.size()) != save_name) return -1;
  const std::string_view rest = file_name.substr(save_name.size());
  long long pid = -1;
  if (rest.substr(0, temp_mark.size()) == temp_mark)
    return digit_groups(rest.substr(temp_mark.size()), 4, 4, pid) ? pid : -1;
  if (rest.substr(0, old_temp_mark.size()) == old_temp_mark)
    return digit_groups(rest.substr(old_temp_mark.size()), 3, 4, pid) ? pid : -1;
  return -1;
}

void sweep_beside(const fs::path& target) {
  const std::string save_name = target.filename().string();
  const auto folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (temporary_writer(name, save_name) < 0) continue;
    std::error_code kind_ec;
    if (!fs::is_regular_file(it->symlink_status(kind_ec))) continue;
    if (running_elsewhere(temporary_writer(name, save_name))) continue;
    fs::remove(it->path(), kind_ec);
  }
}

#ifdef ROLLBOOK_POSIX_FILES

class SystemCalls : public FileCalls {
 public:
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    // Non-blocking, so a pipe named Save.sav cannot hold up the start.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ENOENT : errno;
    struct stat st {};
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (err == 0 && !S_ISREG(st.st_mode)) err = ENOENT;
    if (err == 0 && static_cast<unsigned long long>(st.st_size) > limit) err = EFBIG;
    if (err == 0) {
      // The size the file gives, read at once; a file that grows meanwhile
      // is read on, up to the limit.
      out.assign(static_cast<std::size_t>(st.st_size), '\0');
      std::size_t done = 0;
      while (true) {
        if (done == out.size()) {
          if (out.size() > limit) {
            err = EFBIG;
            break;
          }
          out.resize(out.size() + 4096);
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          err = errno;
          break;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
      }
      out.resize(done);
    }
    ::close(fd);
    return err;
  }
  int create_new(const fs::path& p, bool& taken) override {
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    taken = fd < 0 && errno == EEXIST;
    return fd;
  }
  bool set_mode(int fd, unsigned mode) override {
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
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
  int read_file(const fs::path& p, std::size_t limit, std::string& out) override {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return ENOENT;
    const auto size = fs::file_size(p, ec);
    if (ec) return EIO;
    if (size > limit) return EFBIG;
    std::ifstream in(p, std::ios::binary);
    if (!in) return EACCES;
    out.assign(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return in.bad() ? EIO : 0;
  }
  int create_new(const fs::path& p, bool& taken) override {
    std::error_code ec;
    taken = fs::exists(p, ec);
    if (taken) return -1;
    files_[0] = std::fopen(p.string().c_str(), "wbx");
    return files_[0] ? 0 : -1;
  }
  bool set_mode(int, unsigned) override { return true; }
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
    case EFBIG:  // a file-size limit (ulimit -f), now that SIGXFSZ is ignored
      return StoreFailure::size_limit;
    default:
      return StoreFailure::other;
  }
}

}  // namespace

FileCalls& system_file_calls() {
  static SystemCalls calls;
  return calls;
}

bool is_our_temporary(std::string_view file_name, std::string_view save_name) {
  return temporary_writer(file_name, save_name) >= 0;
}

FileStore::FileStore(fs::path path, FileCalls& calls) : path_(std::move(path)), calls_(calls) {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::optional<std::string> FileStore::read() {
  read_error_.clear();
  std::string bytes;
  const int err = calls_.read_file(path_, max_save_bytes, bytes);
  if (err == 0) return bytes;
  if (err == ENOENT) return std::nullopt;
  read_error_ = err == EFBIG ? "it is larger than 64 MB" : reason(err);
  return std::nullopt;
}

bool FileStore::replace(std::string_view bytes) {
  failure_ = StoreFailure::other;
  const fs::path target = resolve_links(path_);
  std::error_code ec;
  const fs::path folder = target.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  // The system's reason for the first step that failed, for the player and the log.
  const auto why = [&](const char* step, int err) {
    failure_ = failure_of(err);
    std::cerr << path_.filename().string() << ": " << step;
    if (err != 0) std::cerr << ": " << reason(err);
    std::cerr << '\n';
  };

  unsigned mode = 0;
  bool keep_mode = false;
#ifdef ROLLBOOK_POSIX_FILES
  // The mode bits, not access(): root may write anything, but a file its
  // owner made read-only is not for us to replace.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    if ((st.st_mode & S_IWUSR) == 0) {
      why("the file is read-only: it was not replaced", 0);
      failure_ = StoreFailure::read_only;
      return false;
    }
    mode = st.st_mode & 07777;
    keep_mode = true;
  }
#else
  const auto perms = fs::status(target, ec).permissions();
  if (!ec && fs::is_regular_file(target, ec) &&
      (perms & fs::perms::owner_write) == fs::perms::none) {
    why("Save.sav is read-only", 0);
    return false;
  }
#endif

  fs::path temp;
  int fd = -1;
  bool taken = true;
  errno = 0;
  for (int attempt = 0; attempt < 8 && fd < 0 && taken; ++attempt) {
    temp = temp_beside(target, attempt);
    fd = calls_.create_new(temp, taken);
  }
  if (fd < 0) {
    why("creating the temporary file failed", errno);
    return false;  // nothing was made, nothing to undo
  }
  // The bytes reach the disk before the rename makes them the save.
  bool ok = true;
  if (keep_mode && !calls_.set_mode(fd, mode)) {
    why("keeping the file's permissions failed", errno);
    ok = false;
  }
  if (ok && !calls_.write(fd, bytes)) {
    why("writing failed", errno);
    ok = false;
  }
  if (ok && !calls_.flush(fd)) {
    why("flushing failed", errno);
    ok = false;
  }
  if (!calls_.close(fd) && ok) {
    why("closing failed", errno);
    ok = false;
  }
  if (ok && calls_.rename(temp, target)) {
    calls_.flush_folder(folder);
    sweep_beside(target);
    return true;
  }
  if (ok) why("renaming over the save failed", errno);
  calls_.remove(temp);  // only the file we made
  return false;
}

void FileStore::remove() {
  std::error_code ec;
  if (fs::is_regular_file(path_, ec)) fs::remove(path_, ec);
}

void FileStore::sweep_temporaries() { sweep_beside(resolve_links(path_)); }

}  // namespace rollbook
