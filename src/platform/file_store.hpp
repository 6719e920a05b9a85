// Save.sav on disk: one file, replaced atomically so a crash mid-save leaves
// the old bytes or the new ones, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

class FileStore : public ByteStore {
 public:
  explicit FileStore(std::filesystem::path path) : path_(std::move(path)) {}

  std::optional<std::string> read() override;
  // Writes a temporary file beside the target, syncs it and renames it over.
  bool replace(std::string_view bytes) override;
  void remove() override;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rollbook
