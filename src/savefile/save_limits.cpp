#include "savefile/save_limits.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>

#include "savefile/ini_file.hpp"
#include "savefile/name_index.hpp"
#include "savefile/save_keys.hpp"

namespace rollbook {

namespace {

// 0 for "Save", 1 to 4 for "Save1" to "Save4" (either case), -1 for another.
int our_section(std::string_view name) {
  if (name.size() < 4 || !same_name(name.substr(0, 4), save_section)) return -1;
  if (name.size() == 4) return 0;
  if (name.size() == 5 && name[4] >= '1' && name[4] <= '0' + profile_count) return name[4] - '0';
  return -1;
}

bool has_our_section(std::string_view text) {
  bool found = false;
  for_each_ini_line(text, [&](std::string_view raw) {
    const IniLine l = read_ini_line(raw);
    found = l.kind == IniLineKind::header && our_section(l.name) >= 0;
    return !found;
  });
  return found;
}

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    char32_t cp = 0, least = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1, cp = c & 0x1F, least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2, cp = c & 0x0F, least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3, cp = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// A NUL byte, or invalid UTF-8 in more than half of the lines not empty.
bool not_text(std::string_view text) {
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) return true;
  std::size_t lines = 0, invalid = 0;
  for_each_ini_line(text, [&](std::string_view raw) {
    if (raw.empty()) return true;
    ++lines;
    if (!valid_utf8(raw)) ++invalid;
    return true;
  });
  return invalid * 2 > lines;
}

enum class Bound { within, lines, bytes };

// The lines the reader would keep without using them: all but the headers
// of our sections and the first of each of our keys, counted until they
// pass a bound.
Bound within_bounds(std::string_view text) {
  // Few bytes and fewer lines than the bound in all: nothing to count.
  if (text.size() <= max_kept_bytes &&
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                               std::count(text.begin(), text.end(), '\r')) < max_kept_lines)
    return Bound::within;
  std::array<std::bitset<profile_key_count>, profile_count + 1> seen;
  int section = -1;  // ours: 0 to 4; before any header, or another: -1
  std::size_t lines = 0, bytes = 0;
  Bound within = Bound::within;
  for_each_ini_line(text, [&](std::string_view raw) {
    const IniLine l = read_ini_line(raw);
    if (l.kind == IniLineKind::header) {
      section = our_section(l.name);
      if (section >= 0) return true;
    } else if (l.kind == IniLineKind::open_header) {
      section = -1;
    } else if (l.kind == IniLineKind::key && section >= 0) {
      const int at = section == 0 ? (same_name(l.name, profile_key) ? 0 : -1)
                                  : profile_key_place(section, l.name);
      if (at >= 0 && !seen[static_cast<std::size_t>(section)][static_cast<std::size_t>(at)]) {
        seen[static_cast<std::size_t>(section)][static_cast<std::size_t>(at)] = true;
        return true;
      }
    }
    ++lines;
    bytes += raw.size() + 1;
    if (lines > max_kept_lines) within = Bound::lines;
    if (bytes > max_kept_bytes) within = Bound::bytes;
    return within == Bound::within;
  });
  return within;
}

std::string reason_of(std::string_view bytes) {
  std::string converted;
  const std::string_view text = ini_text(bytes, converted);
  if (!has_our_section(text) && not_text(text))
    return "it is not a text file and holds no Rollbook section";
  switch (within_bounds(text)) {
    case Bound::within:
      return "";
    case Bound::lines:
      return "it holds more than 10,000 lines that Rollbook does not use";
    case Bound::bytes:
      return "it holds more than 1 MB of lines that Rollbook does not use";
  }
  return "";
}

}  // namespace

std::string save_unreadable_reason(std::string_view bytes) {
  // The reads of one press ask about the same bytes several times: the last
  // answer is kept with the bytes it was for (comparing them is cheaper than
  // counting their lines), up to a size no real save passes.
  struct Memo {
    bool valid = false;
    std::string bytes, why;
  };
  static Memo memo;
  if (memo.valid && memo.bytes == bytes) return memo.why;
  std::string why = reason_of(bytes);
  if (bytes.size() <= 2 * max_kept_bytes) {
    memo.bytes.assign(bytes);
    memo.why = why;
    memo.valid = true;
  }
  return why;
}

}  // namespace rollbook
