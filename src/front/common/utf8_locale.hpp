// The C library's character type set to UTF-8, for a front end that hands
// text to a library which converts it by the locale (Xlib's window titles, a
// terminal's wide characters): every text of this program is UTF-8, and in
// the C locale, where CI runs it, a dash or an accent would not get through.
#pragma once

namespace rollbook {

// The environment's character type where it is UTF-8, else a UTF-8 one of
// the system's (C.UTF-8 first). Only LC_CTYPE changes: numbers, dates and
// messages keep the C locale (the program writes its numbers itself).
// False when the system has no UTF-8 locale at all.
bool use_utf8_characters();

}  // namespace rollbook
