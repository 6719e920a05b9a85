// The files of a front end that keeps its save on a disk: Save.sav (or, with
// no place for it, a store that says it cannot save), the recovery copy
// Unsaved.sav beside it, and this device's settings; each swept of what
// killed saves left, so make them once the data folder is held.
#pragma once

#include <filesystem>
#include <string>

#include "front/common/memory_stores.hpp"
#include "platform/file_store.hpp"

namespace rollbook {

class DiskStores {
 public:
  // Empty paths: nowhere to save, no settings.
  DiskStores(const std::filesystem::path& save_file, const std::filesystem::path& settings_file);

  ByteStore& save() { return saves_ ? static_cast<ByteStore&>(file_) : nowhere_; }
  ByteStore* recovery() { return saves_ ? &recovery_ : nullptr; }
  ByteStore* settings() { return has_settings_ ? &settings_ : nullptr; }
  // What the sweep said of a save in place cut short and put back; empty
  // when there was none.
  const std::string& put_back() const { return put_back_; }

 private:
  bool saves_;
  bool has_settings_;
  FileStore file_;
  FileStore recovery_;
  FileStore settings_;
  NowhereStore nowhere_;
  std::string put_back_;
};

}  // namespace rollbook
