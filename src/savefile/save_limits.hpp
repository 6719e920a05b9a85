// What the game will take for a Save.sav. It keeps every line it does not
// use, to write it back as it was: a file of millions of such lines would
// cost seconds and a gigabyte at every start, so it keeps a bounded number
// of them; and bytes that are no text of ours (another program's file, a
// UTF-16 file without its byte-order mark) are no save to write over. Such
// a file is kept as it is, like one that could not be read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rollbook {

// The most lines and keys the game does not use that a Save.sav may hold
// (comments, blank lines, other sections, keys it has no use for, keys given
// again), and the most bytes of them.
inline constexpr std::size_t max_kept_lines = 10000;
inline constexpr std::size_t max_kept_bytes = std::size_t{1} << 20;  // 1 MiB

// Why these bytes cannot be taken as Save.sav, in words for the player
// ("it is not text ..."), or "" when they can: more lines or bytes than
// the bounds above that the game does not use, or no section of ours
// (Save, Save1 to Save4) in bytes that are not text (a NUL byte, or invalid
// UTF-8 in more than half of the lines that are not empty). UTF-16 with its
// byte-order mark is text.
std::string save_unreadable_reason(std::string_view bytes);

}  // namespace rollbook
