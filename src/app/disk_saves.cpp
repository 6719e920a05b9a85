// The desktop's save places and stores, apart from the face's calls: a front
// end that keeps its save elsewhere (the web) links none of the file code.
#include <utility>

#include "app/front_end.hpp"
#include "platform/folder_lock.hpp"
#include "savefile/history_file.hpp"

namespace rollbook {

SavePlace usual_save_place() {
  take_duty(Duty::data_folder);
  return xdg_save_place();
}

SavePlace save_place_in(const std::filesystem::path& folder) {
  take_duty(Duty::data_folder);
  if (folder.empty())
    return {{}, "There is no folder to keep Save.sav in, so nothing can be saved."};
  return {folder / "Save.sav", "Saving in " + folder.string()};
}

namespace {

std::filesystem::path beside(const std::filesystem::path& save, const char* name) {
  return save.empty() ? std::filesystem::path() : save.parent_path() / name;
}

}  // namespace

DiskSaves::DiskSaves(SavePlace place, std::filesystem::path settings_file)
    : place_(std::move(place)),
      save_(place_.file),
      // The recovery copy beside it, written the same crash-safe way.
      recovery_(place_.file.empty() ? std::filesystem::path()
                                    : place_.file.parent_path() / "Unsaved.sav"),
      settings_(std::move(settings_file)),
      // The kept History beside them, the same way.
      history_(place_.file.empty() ? std::filesystem::path()
                                   : place_.file.parent_path() / "History.txt"),
      // The bases of handovers beside it, the same way; and a handover to carry.
      handover_(beside(place_.file, "Handover.sav")),
      handover_file_(beside(place_.file, "Handover.txt")) {
  history_.limit_reads(max_history_bytes);
}

bool DiskSaves::hold() {
  take_duty(Duty::folder_lock);
  return nowhere() || hold_folder(place_.file.parent_path());
}

std::string DiskSaves::sweep() {
  take_duty(Duty::sweep);
  if (!settings_.path().empty()) settings_.sweep_temporaries();
  if (nowhere()) return {};
  std::string put_back = save_.sweep_temporaries();
  recovery_.sweep_temporaries();
  history_.sweep_temporaries();
  handover_.sweep_temporaries();
  handover_file_.sweep_temporaries();
  return put_back;
}

ByteStore& DiskSaves::save() {
  if (nowhere()) return nowhere_;
  return save_;
}

ByteStore* DiskSaves::recovery() { return nowhere() ? nullptr : &recovery_; }

ByteStore* DiskSaves::history() { return nowhere() ? nullptr : &history_; }

ByteStore* DiskSaves::settings() { return settings_.path().empty() ? nullptr : &settings_; }

ByteStore* DiskSaves::handover() { return nowhere() ? nullptr : &handover_; }

ByteStore* DiskSaves::handover_file() { return nowhere() ? nullptr : &handover_file_; }

std::filesystem::path DiskSaves::handover_file_path() const { return handover_file_.path(); }

}  // namespace rollbook
