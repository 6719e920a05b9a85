// The copies a file-sync tool leaves beside Save.sav when two devices
// changed it at once. The names taken:
//   Save.sync-conflict-<date>-<time>-<id>.sav   ("Save.sync-conflict-20241228-210500-ABC1234.sav")
//   Save (conflicted copy <date>).sav, with anything before "conflicted copy"
//                                               ("Save (laptop's conflicted copy 2024-12-28).sav")
//   Save.sav.<n>~                               ("Save.sav.1~", a numbered backup)
// Each is offered as a handover, merged key by key against the Save.sav last
// read; the app never deletes one.
#pragma once

#include <string_view>

namespace rollbook {

bool is_conflict_copy(std::string_view file_name);

}  // namespace rollbook
