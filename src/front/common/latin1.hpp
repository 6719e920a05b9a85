// A UTF-8 text as Latin-1, for a window system's older readers (X11's
// STRING title) that take nothing else.
#pragma once

#include <string>
#include <string_view>

namespace rollbook {

// Each character beyond Latin-1 becomes '?', and so does a sequence cut
// short at the end; `utf8` is taken as valid UTF-8.
std::string latin1(std::string_view utf8);

}  // namespace rollbook
