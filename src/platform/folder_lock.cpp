#include "platform/folder_lock.hpp"

#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define ROLLBOOK_FOLDER_LOCK 1
#endif

namespace rollbook {

bool hold_folder(const std::filesystem::path& folder) {
#ifdef ROLLBOOK_FOLDER_LOCK
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  // The descriptor stays open for the run: closing it would let the lock go.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(fd);
  return false;
#else
  (void)folder;
  return true;
#endif
}

}  // namespace rollbook
