// The copies a file-sync tool leaves beside Save.sav (platform/conflict_copies.hpp),
// looked for at start and then as the window is used: each is offered once a
// run as a handover in the handover panel, merged against the Save.sav last
// read. The app never deletes one; the player does, or takes it in.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "front/common/window_view.hpp"

namespace rollbook {

class ConflictWatch {
 public:
  // The folder of Save.sav; an empty one watches nothing.
  explicit ConflictWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // Offers the first copy not offered yet, unless a handover waits already:
  // true when one was offered (the panel then shows it).
  bool offer(GameFace& face, WindowView& view);

 private:
  std::filesystem::path folder_;
  std::set<std::string> offered_;
};

}  // namespace rollbook
