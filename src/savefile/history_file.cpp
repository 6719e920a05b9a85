/*
 * Writes the History as lines of tab-separated fields and reads it back, whatever the bytes hold.
 * Escaping keeps tabs and line feeds out of the written fields, so the reader can split on them
 * before it undoes any escape. A bad line costs only itself, while a wrong first line costs the
 * whole file. Both directions share the field limits, which count bytes before escaping.
 */
#include "savefile/history_file.hpp"

#include <charconv>
#include <optional>

namespace rollbook {

namespace {

constexpr std::string_view header = "Rollbook History 1";
// The year 9999's end: no clock of ours means a later time.
constexpr std::int64_t last_ms = 253402300799999;

// The first `limit` bytes of s, never ending inside a character.
std::string_view cut(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return s;
  // s[end] is the first byte left out. While it continues a UTF-8 character, the cut moves back to
  // that character's start: with a limit of 2000 and a three-byte character at 1999, 1999 bytes
  // are kept.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

void put_field(std::string& out, std::string_view s, std::size_t limit) {
  // Cut first and escaped after, so no escape is split. The written field can be twice the limit:
  // 2000 tabs take 4000 bytes.
  for (const char c : cut(s, limit)) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

std::optional<std::string> read_field(std::string_view s, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A backslash with nothing after it, or before an unknown letter, makes the field unreadable,
    // and read_entry then drops the line.
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  // A file edited by hand may hold longer ones: kept as a written one would be.
  if (out.size() > limit) out.resize(cut(out, limit).size());
  return out;
}

std::optional<std::int64_t> read_time(std::string_view s) {
  std::int64_t v = 0;
  // Digits only, so a sign or a space is refused. Fifteen digits, as many as last_ms has, always
  // fit in 64 bits, so from_chars cannot overflow.
  if (s.empty() || s.size() > 15 || s.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::from_chars(s.data(), s.data() + s.size(), v);
  if (v > last_ms) return std::nullopt;
  return v;
}

// One line of the file as an entry, or none.
std::optional<HistoryEntry> read_entry(std::string_view line) {
  std::string_view fields[4];
  // Only the first three tabs divide the line; a bare tab after them stays part of the last field.
  for (int f = 0; f < 3; ++f) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields[f] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[3] = line;
  const std::optional<std::int64_t> ms = read_time(fields[0]);
  std::optional<std::string> mark = read_field(fields[1], kept_mark_bytes);
  std::optional<std::string> who = read_field(fields[2], kept_who_bytes);
  std::optional<std::string> said = read_field(fields[3], kept_line_bytes);
  // The mark and the name may be empty, but an entry must say something.
  if (!ms || !mark || !who || !said || said->empty()) return std::nullopt;
  return HistoryEntry{std::move(*said), *ms, std::move(*mark), std::move(*who)};
}

}  // namespace

std::string encode_history(const std::vector<HistoryEntry>& entries) {
  std::string out(header);
  out += '\n';
  for (const HistoryEntry& e : entries) {
    // A time before 1970 is written as 0, because read_time would refuse the minus sign and the
    // entry would be lost.
    out += std::to_string(e.unix_ms < 0 ? 0 : e.unix_ms);
    out += '\t';
    put_field(out, e.mark, kept_mark_bytes);
    out += '\t';
    put_field(out, e.who, kept_who_bytes);
    out += '\t';
    put_field(out, e.line, kept_line_bytes);
    out += '\n';
  }
  return out;
}

std::vector<HistoryEntry> decode_history(std::string_view bytes) {
  std::vector<HistoryEntry> out;
  // Noted before the bytes are cut to the bound, since afterwards a shortened file looks like a
  // complete one.
  const bool whole = bytes.size() <= max_history_bytes;
  bytes = bytes.substr(0, max_history_bytes);
  std::size_t end = bytes.find('\n');
  if (end == std::string_view::npos || bytes.substr(0, end) != header) return out;
  // The file runs newest first, so stopping at the capacity leaves out the oldest. The line feed
  // at the very end yields one empty line, which read_entry turns away.
  while (end < bytes.size() && out.size() < History::capacity) {
    const std::size_t from = end + 1;
    end = bytes.find('\n', from);
    // The last line of bytes cut short is no whole line.
    if (end == std::string_view::npos && !whole) break;
    // In a file read whole, a last line without its line feed still counts.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::optional<HistoryEntry> e = read_entry(line)) out.push_back(std::move(*e));
  }
  return out;
}

}  // namespace rollbook
