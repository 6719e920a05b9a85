// Save.sav on disk: one file, read once per use and replaced atomically so a
// crash mid-save leaves the old bytes or the new ones, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

// The system calls a read and a save make, as a seam: the real ones by
// default, and in tests a recorder that checks their order or makes one of
// them fail.
struct FileCalls {
  virtual ~FileCalls() = default;
  // The whole of a regular file, read once and sized from the file. 0 with
  // the bytes; ENOENT when there is no file (or no regular file: a folder, a
  // pipe); EFBIG when it holds more than `limit` bytes; another errno when
  // it is there but cannot be read.
  virtual int read_file(const std::filesystem::path& p, std::size_t limit, std::string& out) = 0;
  // A new file that must not exist yet; -1 when it does or cannot be made
  // (`taken` tells the first from the second).
  virtual int create_new(const std::filesystem::path& p, bool& taken) = 0;
  // Gives the new file the permission bits of the one it replaces.
  virtual bool set_mode(int fd, unsigned mode) = 0;
  virtual bool write(int fd, std::string_view bytes) = 0;  // all of it
  virtual bool flush(int fd) = 0;                          // to the disk
  virtual bool close(int fd) = 0;
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void flush_folder(const std::filesystem::path& folder) = 0;
  virtual void remove(const std::filesystem::path& p) = 0;
  // For a file with more than one name, written where it is: the file itself
  // opened for writing (-1 when it cannot be), and cut to `size` bytes after
  // the write. By default the system's.
  virtual int open_in_place(const std::filesystem::path& p);
  virtual bool truncate(int fd, std::size_t size);
};

// The operating system's calls.
FileCalls& system_file_calls();

// Whether a name in the save's folder is one of our temporary files: the
// save's name (or its copy's, below), ".rollbook-tmp-", then the writer's
// process id and three more numbers. Nothing else is ever swept: not a name
// a player or another tool gave ("Save.sav.tmp-2024-12-25").
bool is_our_temporary(std::string_view file_name, std::string_view save_name);

// The copy of the old bytes kept beside a file with more than one name while
// it is written in place: the save's name and ".rollbook-copy".
std::filesystem::path copy_beside(const std::filesystem::path& target);

class FileStore : public ByteStore {
 public:
  // Ignores SIGXFSZ, so a file-size limit fails a write instead of killing
  // the app.
  explicit FileStore(std::filesystem::path path, FileCalls& calls = system_file_calls());

  // One read, sized from the file; a file bigger than max_save_bytes (or
  // the limit set below) or one that cannot be read is nullopt with
  // read_error() saying why.
  std::optional<std::string> read() override;
  // A file of our own that is never that large reads less.
  void limit_reads(std::size_t bytes) { read_limit_ = bytes; }
  // Writes a temporary file beside the target, flushes it to the disk,
  // renames it over the target and flushes the folder, in that order, so a
  // power cut leaves the old file or the new one. A symbolic link is
  // followed: its target is replaced and the link stays. A target that is
  // no regular file (a device, a pipe, a folder), or one mounted on its own
  // that no rename can replace, is refused. The new file keeps the old
  // one's permission bits where the file system lets it (a save does not
  // fail for them); a file whose owner may not write it is left alone and
  // the save fails. A file with more than one name (a hard link) is written
  // in place so every name keeps seeing it: its old bytes and the new ones
  // go to a copy beside it first (in_place_copy.hpp), flushed, and the copy
  // goes once the file is flushed.
  bool replace(std::string_view bytes) override;
  void remove() override;
  StoreFailure failure() const override { return failure_; }
  // The path, size, modification time and inode (file_stamp.cpp); "" when
  // they cannot be had, so that the bytes are read.
  std::string stamp() override;
  std::string read_error() const override { return read_error_; }

  // Removes the temporary files that killed or cut-short saves left beside
  // the target, sparing any of a process still running, and puts back the
  // old bytes of a write in place that was cut short, when the file is what
  // that write can have left. A file changed or removed since is left as it
  // is, and the old bytes go to "Save.sav.rollbook-kept" (or "-2", "-3", ...:
  // a free name) beside it. For the start, once the app is the only one
  // using the folder; says what it did, for the player ("" when nothing).
  std::string sweep_temporaries();

  const std::filesystem::path& path() const { return path_; }

 private:
  // The temporary file is named after `temp_of` (the target when empty).
  bool write_beside(const std::filesystem::path& target, std::string_view bytes, bool keep_mode,
                    unsigned mode, const std::filesystem::path& temp_of = {});
  bool write_in_place(const std::filesystem::path& target, std::string_view bytes, unsigned mode);
  bool write_over(const std::filesystem::path& target, std::string_view bytes);
  std::string put_back(const std::filesystem::path& target);
  // Writes the old bytes of a write in place that a start cannot put back
  // to a file of their own beside the target, and removes the copy; the
  // name they are in (the copy's, when that write fails).
  std::string keep_aside(const std::filesystem::path& target, std::string_view old_bytes);
  // The target cannot be renamed over: Save.sav is itself mounted, or it
  // links to a file that is.
  StoreFailure mount_failure(const std::filesystem::path& target) const;
  // Says why a step failed, on the error stream, and sets failure().
  void note(const char* step, int err);

  std::filesystem::path path_;
  FileCalls& calls_;
  StoreFailure failure_ = StoreFailure::other;
  std::string read_error_;
  std::size_t read_limit_ = max_save_bytes;
};

}  // namespace rollbook
