// The kept History (History.txt beside Save.sav, or the browser's record of
// it): our own text format, read back soundly whatever bytes it holds.
//
//   Rollbook History 1
//   <ms since 1970>\t<mark>\t<profile's name>\t<line>      (newest first)
//
// A backslash, tab, line feed or carriage return inside a field is written
// as \\, \t, \n or \r. A line that does not read as an entry is dropped and
// the others kept; a file without the first line is none of ours: nothing
// of it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/feedback.hpp"

namespace rollbook {

// The most bytes of a field that are kept (a long label, a long name):
// cut between characters, so a hundred entries stay well under a megabyte.
inline constexpr std::size_t kept_line_bytes = 2000;
inline constexpr std::size_t kept_mark_bytes = 100;
inline constexpr std::size_t kept_who_bytes = 200;
// The most bytes read of a kept History: more than a full one can hold,
// escapes and all. What lies past it is not read.
inline constexpr std::size_t max_history_bytes = std::size_t{1} << 20;

std::string encode_history(const std::vector<HistoryEntry>& entries);
// At most History::capacity entries, in the file's order.
std::vector<HistoryEntry> decode_history(std::string_view bytes);

}  // namespace rollbook
