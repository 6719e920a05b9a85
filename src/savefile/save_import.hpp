// Whether bytes from outside (a file the user picked) hold a save, read by
// the same reader as Save.sav itself.
#pragma once

#include <string_view>

namespace rollbook {

// True when the reader finds the "Save" section or a profile section in the
// bytes; anything else (an empty file, a picture, a text of other lines)
// is no save.
bool readable_save(std::string_view bytes);

}  // namespace rollbook
