#include "front/common/disk_stores.hpp"

namespace rollbook {

DiskStores::DiskStores(const std::filesystem::path& save_file,
                       const std::filesystem::path& settings_file)
    : saves_(!save_file.empty()),
      has_settings_(!settings_file.empty()),
      file_(save_file),
      // The recovery copy beside it, written the same crash-safe way.
      recovery_(saves_ ? save_file.parent_path() / "Unsaved.sav" : std::filesystem::path()),
      settings_(settings_file) {
  if (saves_) {
    put_back_ = file_.sweep_temporaries();
    recovery_.sweep_temporaries();
  }
  if (has_settings_) settings_.sweep_temporaries();
}

}  // namespace rollbook
