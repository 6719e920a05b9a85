#include "platform/in_place_copy.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace rollbook {

namespace {

// The earlier form's first line, and this one's: another mark, so a build
// that knows only the earlier form leaves a copy of this one alone.
constexpr std::string_view earlier_mark = "rollbook copy of the bytes before a save of ";
constexpr std::string_view mark = "rollbook copy 2 of the bytes before a save and of it: ";

std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// A number at the start of `s` (up to 2^64 - 1), taken off it, then `after`.
bool take_number(std::string_view& s, std::uint64_t& v, std::string_view after) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
  const auto n = static_cast<std::size_t>(end - s.data());
  if (err != std::errc() || s.substr(n, after.size()) != after) return false;
  s.remove_prefix(n + after.size());
  return true;
}

CopyForm read_earlier(std::string_view line, std::string_view rest, ReadCopy& out) {
  line.remove_prefix(earlier_mark.size());
  if (!take_number(line, out.new_size, " bytes, ") || !take_number(line, out.new_hash, "") ||
      !line.empty())
    return CopyForm::damaged;
  out.old_bytes = rest;
  out.new_bytes.reset();
  return CopyForm::whole;
}

// Each byte the old one, the new one, or a zero past the old end.
bool left_by_the_write(std::string_view old_bytes, std::string_view new_bytes,
                       std::string_view now) {
  const std::size_t o = old_bytes.size(), n = new_bytes.size();
  if (now.size() < std::min(o, n) || now.size() > std::max(o, n)) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const char c = now[i];
    if (!((i < o && c == old_bytes[i]) || (i < n && c == new_bytes[i]) || (i >= o && c == 0)))
      return false;
  }
  return true;
}

// Without the new bytes: the size, and the old bytes past the new end.
bool may_be_left_by_the_write(std::string_view old_bytes, std::uint64_t new_size,
                              std::string_view now) {
  const std::uint64_t o = old_bytes.size();
  if (now.size() < std::min(o, new_size) || now.size() > std::max(o, new_size)) return false;
  for (std::size_t i = static_cast<std::size_t>(new_size); i < now.size(); ++i)
    if (now[i] != old_bytes[i]) return false;
  return true;
}

}  // namespace

std::string in_place_copy(std::string_view old_bytes, std::string_view new_bytes) {
  std::string out(mark);
  out += std::to_string(old_bytes.size()) + " old bytes, " + std::to_string(new_bytes.size()) +
         " new bytes, " + std::to_string(checksum(new_bytes)) + "\n";
  out.reserve(out.size() + old_bytes.size() + new_bytes.size());
  out += old_bytes;
  out += new_bytes;
  return out;
}

CopyForm read_in_place_copy(std::string_view bytes, ReadCopy& out) {
  const std::size_t end = bytes.find('\n');
  if (end == std::string_view::npos) return CopyForm::none;
  std::string_view line = bytes.substr(0, end);
  const std::string_view rest = bytes.substr(end + 1);
  if (line.substr(0, earlier_mark.size()) == earlier_mark) return read_earlier(line, rest, out);
  if (line.substr(0, mark.size()) != mark) return CopyForm::none;
  line.remove_prefix(mark.size());
  std::uint64_t old_size = 0;
  if (!take_number(line, old_size, " old bytes, ") ||
      !take_number(line, out.new_size, " new bytes, ") || !take_number(line, out.new_hash, "") ||
      !line.empty() || old_size > rest.size() || rest.size() - old_size != out.new_size)
    return CopyForm::damaged;
  out.old_bytes = rest.substr(0, static_cast<std::size_t>(old_size));
  out.new_bytes = rest.substr(static_cast<std::size_t>(old_size));
  // The copy was flushed whole before the write began: a mismatch is damage.
  return checksum(*out.new_bytes) == out.new_hash ? CopyForm::whole : CopyForm::damaged;
}

CopyVerdict judge_in_place_copy(const ReadCopy& copy, std::optional<std::string_view> now) {
  if (!now) return CopyVerdict::removed;
  if (now->size() == copy.new_size && checksum(*now) == copy.new_hash &&
      (!copy.new_bytes || *now == *copy.new_bytes))
    return CopyVerdict::finished;
  const bool left = copy.new_bytes ? left_by_the_write(copy.old_bytes, *copy.new_bytes, *now)
                                   : may_be_left_by_the_write(copy.old_bytes, copy.new_size, *now);
  return left ? CopyVerdict::cut_short : CopyVerdict::changed;
}

}  // namespace rollbook
