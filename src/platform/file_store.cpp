#include "platform/file_store.hpp"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#define ROLLBOOK_POSIX_FILES 1
#endif

namespace rollbook {

namespace fs = std::filesystem;

namespace {

enum class Written { ok, taken, not_made, failed };  // failed: a partial file is left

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

#ifdef ROLLBOOK_POSIX_FILES

bool write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file's bytes reach the disk before the rename makes them the save.
Written write_temp(const fs::path& temp, std::string_view bytes) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? Written::taken : Written::not_made;
  bool ok = write_all(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? Written::ok : Written::failed;
}

// Makes the rename itself survive a power cut; a failure here loses nothing.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#else

// No exclusive create or sync here: the unique name and a flush are the best we have.
Written write_temp(const fs::path& temp, std::string_view bytes) {
  std::error_code ec;
  if (fs::exists(temp, ec)) return Written::taken;
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return Written::not_made;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  out.close();
  return out ? Written::ok : Written::failed;
}

void sync_folder(const fs::path&) {}

#endif

}  // namespace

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
  Written written = Written::taken;
  for (int attempt = 0; attempt < 8 && written == Written::taken; ++attempt) {
    temp = temp_beside(path_, attempt);
    written = write_temp(temp, bytes);
  }
  if (written == Written::ok) {
    fs::rename(temp, path_, ec);
    if (!ec) {
      sync_folder(folder);
      return true;
    }
  }
  // Only a file we made is ours to remove.
  if (written == Written::ok || written == Written::failed) fs::remove(temp, ec);
  return false;
}

void FileStore::remove() {
  std::error_code ec;
  if (fs::is_regular_file(path_, ec)) fs::remove(path_, ec);
}

}  // namespace rollbook
