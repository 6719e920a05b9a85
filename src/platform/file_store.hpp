// Save.sav on disk: one file, replaced atomically so a crash mid-save leaves
// the old bytes or the new ones, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

// The system calls a save makes, as a seam: the real ones by default, and in
// tests a recorder that checks their order or makes one of them fail.
struct FileCalls {
  virtual ~FileCalls() = default;
  // A new file that must not exist yet; -1 when it does or cannot be made
  // (`taken` tells the first from the second).
  virtual int create_new(const std::filesystem::path& p, bool& taken) = 0;
  virtual bool write(int fd, std::string_view bytes) = 0;  // all of it
  virtual bool flush(int fd) = 0;                          // to the disk
  virtual bool close(int fd) = 0;
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void flush_folder(const std::filesystem::path& folder) = 0;
  virtual void remove(const std::filesystem::path& p) = 0;
};

// The operating system's calls.
FileCalls& system_file_calls();

class FileStore : public ByteStore {
 public:
  explicit FileStore(std::filesystem::path path, FileCalls& calls = system_file_calls())
      : path_(std::move(path)), calls_(calls) {}

  std::optional<std::string> read() override;
  // Writes a temporary file beside the target, flushes it to the disk,
  // renames it over the target and flushes the folder, in that order, so a
  // power cut leaves the old file or the new one. Then removes temporary
  // files that saves cut short left there over ten minutes ago.
  bool replace(std::string_view bytes) override;
  void remove() override;
  StoreFailure failure() const override { return failure_; }
  // The path, size, modification time and inode (file_stamp.cpp); "" when
  // they cannot be had, so that the bytes are read.
  std::string stamp() override;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  FileCalls& calls_;
  StoreFailure failure_ = StoreFailure::other;
};

}  // namespace rollbook
