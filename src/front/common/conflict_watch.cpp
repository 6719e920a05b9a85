/*
 * Finds sync copies left in a folder and offers the game the first one it accepts, opening the
 * handover panel for it.
 */
#include "front/common/conflict_watch.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

namespace rollbook {

namespace {

std::vector<std::string> copies_in(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  std::error_code e;
  // A folder that cannot be opened ends the loop through the error code instead of throwing.
  for (std::filesystem::directory_iterator it(folder, e), end; !e && it != end; it.increment(e)) {
    const std::string name = it->path().filename().string();
    if (is_conflict_copy(name) && it->is_regular_file(e)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

bool ConflictWatch::offer(GameFace& face, WindowView& view) {
  if (folder_.empty() || face.shown().handover.take_open || view.panels.shown()) return false;
  for (const std::string& name : copies_in(folder_)) {
    // Noted before the read, so a copy that cannot be read or is refused is not tried again.
    if (!offered_.insert(name).second) continue;
    FileStore copy(folder_ / name);
    const std::optional<std::string> bytes = copy.read();
    if (!bytes) continue;
    const Said s = face.act(Command::take_copy, 0, *bytes, name);
    if (!s.ok) continue;  // it holds nothing Save.sav does not
    view.panels.handover = true;
    view.panels.said = "A sync tool left " + name + " beside Save.sav";
    // Names further down the list are not noted yet and wait for another call.
    return true;
  }
  return false;
}

}  // namespace rollbook
