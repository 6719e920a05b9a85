#include "platform/file_store.hpp"

#include "platform/in_place_copy.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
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
constexpr std::string_view copy_name = ".rollbook-copy";
// Where the old bytes go when a start finds the file changed since a write
// in place was cut short: beside it, under a name no save writes over.
constexpr std::string_view kept_name = ".rollbook-kept";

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
  if (rest.substr(0, temp_mark.size()) != temp_mark) return -1;
  return digit_groups(rest.substr(temp_mark.size()), 4, 4, pid) && pid > 0 ? pid : -1;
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

// The step that failed and its errno; no step when all went well.
struct WriteFailure {
  const char* step = nullptr;
  int err = 0;
};

// Writes the bytes to a file just opened, cuts it to their size when it is
// written in place, flushes it and closes it, whatever failed before.
WriteFailure write_and_close(FileCalls& calls, int fd, std::string_view bytes, bool in_place) {
  WriteFailure failed;
  if (!calls.write(fd, bytes))
    failed.step = in_place ? "writing in place failed" : "writing failed";
  else if (in_place && !calls.truncate(fd, bytes.size()))
    failed.step = "cutting the file to its new size failed";
  else if (!calls.flush(fd))
    failed.step = "flushing failed";
  if (failed.step) failed.err = errno;
  if (!calls.close(fd) && !failed.step) failed = {"closing failed", errno};
  return failed;
}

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
    case EXDEV:  // a rename across file systems
    case EBUSY:  // a rename over a mount point
      return StoreFailure::other_disk;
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
  return temporary_writer(file_name, save_name) >= 0 ||
         temporary_writer(file_name, std::string(save_name) + std::string(copy_name)) >= 0;
}

fs::path copy_beside(const fs::path& target) {
  return target.parent_path() / (target.filename().string() + std::string(copy_name));
}

int FileCalls::open_in_place(const fs::path& p) {
#ifdef ROLLBOOK_POSIX_FILES
  const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
#else
  (void)p;
  return -1;
#endif
}

bool FileCalls::truncate(int fd, std::size_t size) {
#ifdef ROLLBOOK_POSIX_FILES
  return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
#else
  (void)fd, (void)size;
  return false;
#endif
}

FileStore::FileStore(fs::path path, FileCalls& calls) : path_(std::move(path)), calls_(calls) {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::optional<std::string> FileStore::read() {
  read_error_.clear();
  std::string bytes;
  const int err = calls_.read_file(path_, read_limit_, bytes);
  if (err == 0) return bytes;
  if (err == ENOENT) return std::nullopt;
  if (err == EFBIG)
    read_error_ = read_limit_ == max_save_bytes ? "it is larger than 64 MB" : "it is too large";
  else
    read_error_ = reason(err);
  return std::nullopt;
}

void FileStore::note(const char* step, int err) {
  failure_ = failure_of(err);
  std::cerr << path_.filename().string() << ": " << step;
  if (err != 0) std::cerr << ": " << reason(err);
  std::cerr << '\n';
}

bool FileStore::replace(std::string_view bytes) {
  failure_ = StoreFailure::other;
  const fs::path target = resolve_links(path_);
  std::error_code ec;
  const fs::path folder = target.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  unsigned mode = 0;
  bool keep_mode = false;
#ifdef ROLLBOOK_POSIX_FILES
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    // A rename would put a regular file where a device or a pipe was (as
    // root, through a link to /dev/null, the system's own).
    if (!S_ISREG(st.st_mode)) {
      note("it is no regular file (a device, a pipe or a folder): it was not replaced", 0);
      failure_ = StoreFailure::not_a_file;
      return false;
    }
    // The mode bits, not access(): root may write anything, but a file its
    // owner made read-only is not for us to replace.
    if ((st.st_mode & S_IWUSR) == 0) {
      note("the file is read-only: it was not replaced", 0);
      failure_ = StoreFailure::read_only;
      return false;
    }
    // A file mounted over its name (a bind mount) sits on another device
    // than its folder: a rename over it always fails, so nothing is begun.
    struct stat in {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &in) == 0 && in.st_dev != st.st_dev) {
      note("it is mounted on its own and cannot be replaced", 0);
      failure_ = mount_failure(target);
      return false;
    }
    mode = st.st_mode & 07777;
    keep_mode = true;
    // A rename would give this name a new file and leave the other names
    // with the old one.
    if (st.st_nlink > 1) return write_in_place(target, bytes, mode);
  }
#else
  const auto perms = fs::status(target, ec).permissions();
  if (!ec && fs::is_regular_file(target, ec) &&
      (perms & fs::perms::owner_write) == fs::perms::none) {
    note("Save.sav is read-only", 0);
    return false;
  }
#endif
  if (!write_beside(target, bytes, keep_mode, mode)) {
    // A rename over a file mounted from the same file system fails only
    // here, and names the link only when there is one.
    if (failure_ == StoreFailure::other_disk) failure_ = mount_failure(target);
    return false;
  }
  sweep_beside(target);
  return true;
}

StoreFailure FileStore::mount_failure(const fs::path& target) const {
  return target == path_ ? StoreFailure::mounted : StoreFailure::other_disk;
}

bool FileStore::write_beside(const fs::path& target, std::string_view bytes, bool keep_mode,
                             unsigned mode, const fs::path& temp_of) {
  fs::path temp;
  int fd = -1;
  bool taken = true;
  errno = 0;
  for (int attempt = 0; attempt < 8 && fd < 0 && taken; ++attempt) {
    temp = temp_beside(temp_of.empty() ? target : temp_of, attempt);
    fd = calls_.create_new(temp, taken);
  }
  if (fd < 0) {
    note("creating the temporary file failed", errno);
    return false;  // nothing was made, nothing to undo
  }
  // Best effort: a file system without permission bits (a FAT stick, some
  // network shares) refuses them, and the file then has what the folder gives.
  if (keep_mode && !calls_.set_mode(fd, mode)) {
    std::cerr << path_.filename().string() << ": the file's permissions could not be kept ("
              << reason(errno) << "); it has the folder's own\n";
  }
  // The bytes reach the disk before the rename makes them the save.
  const WriteFailure failed = write_and_close(calls_, fd, bytes, false);
  if (failed.step) note(failed.step, failed.err);
  const bool ok = failed.step == nullptr;
  if (ok && calls_.rename(temp, target)) {
    calls_.flush_folder(target.parent_path());
    return true;
  }
  if (ok) note("renaming over the save failed", errno);
  calls_.remove(temp);  // only the file we made
  return false;
}

// Writes `bytes` over the file itself and flushes them.
bool FileStore::write_over(const fs::path& target, std::string_view bytes) {
  errno = 0;
  const int fd = calls_.open_in_place(target);
  if (fd < 0) {
    note("opening the file to write it in place failed", errno);
    return false;
  }
  const WriteFailure failed = write_and_close(calls_, fd, bytes, true);
  if (failed.step) note(failed.step, failed.err);
  return failed.step == nullptr;
}

bool FileStore::write_in_place(const fs::path& target, std::string_view bytes, unsigned mode) {
  std::string old;
  if (const int err = calls_.read_file(target, max_save_bytes, old); err != 0) {
    note("reading the file before writing it in place failed", err);
    return false;
  }
  // The old bytes are whole on the disk before the first byte of the file
  // changes: a kill or a power cut from here on is put back at the start.
  const fs::path copy = copy_beside(target);
  if (!write_beside(copy, in_place_copy(old, bytes), true, mode)) return false;
  const fs::path folder = target.parent_path();
  if (write_over(target, bytes)) {
    calls_.remove(copy);
    calls_.flush_folder(folder);
    return true;
  }
  const StoreFailure why = failure_;
  // The old bytes back at once; should that fail too, the copy stays for
  // the next start.
  if (write_over(target, old)) {
    calls_.remove(copy);
    calls_.flush_folder(folder);
  }
  failure_ = why;
  return false;
}

std::string FileStore::put_back(const fs::path& target) {
  const fs::path copy = copy_beside(target);
  const std::string copy_file = copy.filename().string();
  std::string kept;
  // The old bytes, the new ones and the line before them.
  int err = calls_.read_file(copy, 2 * max_save_bytes + 256, kept);
  if (err == ENOENT) return "";
  ReadCopy read;
  const CopyForm form = err == 0 ? read_in_place_copy(kept, read) : CopyForm::damaged;
  if (form == CopyForm::none) return "";  // not a copy of ours
  if (form == CopyForm::damaged)
    return "A copy of Save.sav's old bytes, " + copy_file + ", could not be read (" +
           (err != 0 ? reason(err) : std::string("it is damaged")) +
           "); both are left as they are.";
  std::string now;
  err = calls_.read_file(target, max_save_bytes, now);
  if (err != 0 && err != ENOENT)
    return "Save.sav could not be read (" + reason(err) +
           ") after a save to it was cut short; its bytes from before that save stay in " +
           copy_file + ".";
  const fs::path folder = target.parent_path();
  switch (
      judge_in_place_copy(read, err == 0 ? std::optional<std::string_view>(now) : std::nullopt)) {
    case CopyVerdict::finished:  // only the copy's removal had not happened
      break;
    case CopyVerdict::cut_short:
      if (!write_over(target, read.old_bytes))
        return "Save.sav may be incomplete: a save was cut short and its old bytes could not be "
               "put back; they are kept in " +
               copy_file + ".";
      calls_.remove(copy);
      calls_.flush_folder(folder);
      return "Save.sav was put back as it was before a save that was cut short.";
    case CopyVerdict::changed:
      return "A save to Save.sav was cut short and the file was changed since, so both are kept: "
             "Save.sav as it is, and its bytes from before that save in " +
             keep_aside(target, read.old_bytes) + ".";
    case CopyVerdict::removed:
      return "A save to Save.sav was cut short and the file was removed since; its bytes from "
             "before that save are kept in " +
             keep_aside(target, read.old_bytes) + ".";
  }
  calls_.remove(copy);
  calls_.flush_folder(folder);
  return "";
}

std::string FileStore::keep_aside(const fs::path& target, std::string_view old_bytes) {
  const fs::path copy = copy_beside(target);
  // A free name, so an earlier one kept is never written over (the folder
  // is ours alone at the start).
  fs::path kept;
  std::error_code ec;
  for (int n = 1; n <= 100 && kept.empty(); ++n) {
    fs::path name = target;
    name += std::string(kept_name) + (n == 1 ? "" : "-" + std::to_string(n));
    if (!fs::exists(fs::symlink_status(name, ec))) kept = name;
  }
  const auto perms = fs::status(copy, ec).permissions();
  const unsigned mode = ec ? 0600u : static_cast<unsigned>(perms) & 0777u;
  // Its temporary file is named after the copy, so a sweep takes it.
  if (kept.empty() || !write_beside(kept, old_bytes, true, mode, copy))
    return copy.filename().string();  // the copy stays, and says the same
  calls_.remove(copy);
  calls_.flush_folder(target.parent_path());
  return kept.filename().string();
}

void FileStore::remove() {
  std::error_code ec;
  if (fs::is_regular_file(path_, ec)) fs::remove(path_, ec);
}

std::string FileStore::sweep_temporaries() {
  const fs::path target = resolve_links(path_);
  sweep_beside(target);
  sweep_beside(copy_beside(target));
  return put_back(target);
}

}  // namespace rollbook
