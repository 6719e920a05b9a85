// What tells that Save.sav on disk is the file last read, without reading it.
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/file_store.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#define ROLLBOOK_POSIX_STAT 1
#endif

namespace rollbook {

std::string FileStore::stamp() {
  std::string s = path_.string();
  s += '\n';
#ifdef ROLLBOOK_POSIX_STAT
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT ? s + "none" : std::string();
  if (!S_ISREG(st.st_mode)) return s + "none";  // read() finds no file there either
#if defined(__APPLE__)
  const auto& m = st.st_mtimespec;
#else
  const auto& m = st.st_mtim;
#endif
  s += std::to_string(st.st_size) + ' ' + std::to_string(m.tv_sec) + '.' +
       std::to_string(m.tv_nsec) + ' ' + std::to_string(st.st_dev) + ':' +
       std::to_string(st.st_ino);
  return s;
#else
  // Without stat, no inode: the bytes are compared instead.
  return {};
#endif
}

}  // namespace rollbook
