// One copy of the app per save folder: an advisory lock on the folder
// itself, held until the process ends, so no file of its own is made.
#pragma once

#include <filesystem>

namespace rollbook {

// Takes the lock (making the folder if it is missing); false when another
// process holds it. Where there is no such lock, or the folder cannot be
// opened, there is nothing to hold and it says true: the save then reports
// its own failures.
bool hold_folder(const std::filesystem::path& folder);

}  // namespace rollbook
