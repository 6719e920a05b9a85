#include "savefile/ini_file.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "draw/utf8.hpp"
#include "shell/decimal.hpp"

namespace rollbook {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// UTF-16 with its byte-order mark, as a Windows editor saves "Unicode", to
// UTF-8; a lone surrogate or an odd last byte becomes U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool little) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]),
               b = static_cast<unsigned char>(bytes[i + 1]);
    return little ? static_cast<char32_t>(a | b << 8) : static_cast<char32_t>(a << 8 | b);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
    append_utf8(out, u);
  }
  if (i < bytes.size()) append_utf8(out, 0xFFFD);
  return out;
}

// A bare number followed by a comment: "14 ; buffed". The number's text,
// and the rest from its first blank, or nullopt.
std::optional<std::pair<std::string_view, std::string_view>> number_and_comment(
    std::string_view rest);

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `s` starts just after the opening quote. Returns false when the closing
// quote is missing; whatever follows the closing quote is a comment.
bool unquote(std::string_view s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') return true;
    if (c != '\\' || i + 1 == s.size()) {
      out += c;
      continue;
    }
    const char e = s[++i];
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x':
        if (i + 2 < s.size() && hex_digit(s[i + 1]) >= 0 && hex_digit(s[i + 2]) >= 0) {
          out += static_cast<char>(hex_digit(s[i + 1]) * 16 + hex_digit(s[i + 2]));
          i += 2;
        } else {
          out += 'x';
        }
        break;
      default:
        out += e;
        break;  // \\, \" and any other escaped character stand for themselves
    }
  }
  return false;
}

void append_quoted(std::string& out, std::string_view v) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (const char c : v) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (u < 0x20 || u == 0x7f) {
          out += "\\x";
          out += hex[u >> 4];
          out += hex[u & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string_view section_name(const void* sections, std::size_t i) {
  return static_cast<const IniFile::Section*>(sections)[i].name;
}

std::string_view entry_key(const void* entries, std::size_t i) {
  return static_cast<const IniFile::Entry*>(entries)[i].key;
}

// The place of the key in the section's entries, or NameIndex::none.
std::size_t key_place(const IniFile::Section& s, std::string_view key) {
  return s.index.find(key, s.entries.data(), entry_key);
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  text = trim(text);
  // One "+" may lead, as people write "+14"; not before a sign or a blank.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too small gives 0, too large an infinity (so no number), as on the web.
    v = parse_decimal(text).value_or(0);
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
#else
  // No floating-point from_chars in this library (the web build's): our own
  // reader, which takes what from_chars does (shell/decimal.hpp).
  const auto read = parse_decimal(text);
  if (!read) return std::nullopt;
  v = *read;
#endif
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

std::optional<std::pair<std::string_view, std::string_view>> number_and_comment(
    std::string_view rest) {
  for (std::size_t j = 1; j < rest.size(); ++j) {
    if ((rest[j] != ';' && rest[j] != '#') || !blank(rest[j - 1])) continue;
    const std::string_view number = trim(rest.substr(0, j));
    if (!parse_number(number)) return std::nullopt;
    return std::pair{number, rest.substr(number.size())};
  }
  return std::nullopt;
}

}  // namespace

std::string shortest_number(double v) {
  if (v == 0) return "0";  // also -0
  char buf[64];
  const bool whole = std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e17;
#if defined(__cpp_lib_to_chars)
  const auto r = whole ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#else
  // No floating-point to_chars in this library (the web build's): the fewest
  // significant digits that read back as the same double.
  // (Our own printf and strtod, shell/decimal.hpp: the library's are large.)
  (void)buf;
  if (whole) return format_whole(v);
  for (int digits = 1; digits < 17; ++digits) {
    std::string s = format_g(v, digits);
    if (parse_decimal(s) == v) return s;
  }
  return format_g(v, 17);
#endif
}

IniFile IniFile::parse(std::string_view bytes) {
  std::string converted;
  const bool utf16 = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
  if (utf16) {
    converted = utf16_to_utf8(bytes.substr(2), bytes[0] == '\xFF');
    bytes = converted;
  }
  IniFile f;
  f.from_utf16_ = utf16;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  Section* current = nullptr;
  bool lost = false;  // after a broken header: its keys go nowhere
  std::string value;
  // The newest find_or_add result: an older pointer may have moved.
  const auto here = [&]() -> Section& {
    if (current == nullptr) current = &f.find_or_add("");
    return *current;
  };
  while (!bytes.empty()) {
    // A line ends at "\n", "\r\n" or a lone "\r" (old Mac editors).
    const std::size_t end = bytes.find_first_of("\r\n");
    const std::string_view raw = bytes.substr(0, end);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end != std::string_view::npos && bytes[end] == '\r' && next < bytes.size() &&
        bytes[next] == '\n')
      ++next;
    bytes.remove_prefix(next);
    std::string_view line = raw;
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    if (line.empty()) continue;
    if (line.front() == ';' || line.front() == '#') {
      here().unread.emplace_back(raw);
      continue;
    }
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos) {
        lost = false;
        current = &f.find_or_add(trim(line.substr(1, close - 1)));
        continue;
      }
      lost = true;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) eq = line.find(':');  // "strength: 14"
    Section& s = here();
    if (eq == std::string_view::npos || lost) {
      s.unread.emplace_back(raw);
      continue;
    }
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view rest = trim(line.substr(eq + 1));
    if (key_place(s, key) != NameIndex::none) {  // the first one wins
      s.unread.emplace_back(raw);
      continue;
    }
    const bool quoted = !rest.empty() && rest.front() == '"' && unquote(rest.substr(1), value);
    bool number = false;
    std::string_view comment;
    if (!quoted) {
      value.assign(rest);  // bare, or a quote never closed
      number = parse_number(rest).has_value();
      if (!number)
        if (const auto nc = number_and_comment(rest)) {
          value.assign(nc->first);
          comment = nc->second;
          number = true;
        }
    }
    s.index.add(key, s.entries.size());
    s.entries.push_back(Entry{std::string(key), value, number, std::string(comment)});
  }
  return f;
}

std::string IniFile::serialise() const {
  std::size_t size = 0;
  for (const Section& s : sections_) {
    size += s.name.size() + 4;
    for (const Entry& e : s.entries) size += e.key.size() + e.value.size() + e.comment.size() + 4;
    for (const std::string& line : s.unread) size += line.size() + 1;
  }
  std::string out;
  out.reserve(size + size / 8);
  for (const Section& s : sections_) {
    if (&s != &sections_.front()) out += '\n';
    out += '[';
    out += s.name;
    out += "]\n";
    for (const Entry& e : s.entries) {
      out += e.key;
      out += '=';
      if (e.number) {
        out += e.value;
        out += e.comment;
      } else {
        append_quoted(out, e.value);
      }
      out += '\n';
    }
    for (const std::string& line : s.unread) {
      out += line;
      out += '\n';
    }
  }
  return out;
}

IniFile::Section* IniFile::find(std::string_view section) {
  const std::size_t at = index_.find(section, sections_.data(), section_name);
  return at == NameIndex::none ? nullptr : &sections_[at];
}

const IniFile::Section* IniFile::find(std::string_view section) const {
  const std::size_t at = index_.find(section, sections_.data(), section_name);
  return at == NameIndex::none ? nullptr : &sections_[at];
}

IniFile::Section& IniFile::find_or_add(std::string_view section) {
  if (Section* s = find(section)) return *s;
  index_.add(section, sections_.size());
  sections_.push_back(Section{std::string(section), {}, {}, {}});
  return sections_.back();
}

std::optional<std::string> IniFile::text(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (s == nullptr) return std::nullopt;
  const std::size_t at = key_place(*s, key);
  if (at == NameIndex::none) return std::nullopt;
  return s->entries[at].value;
}

std::optional<double> IniFile::number(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (s == nullptr) return std::nullopt;
  const std::size_t at = key_place(*s, key);
  if (at == NameIndex::none) return std::nullopt;
  return parse_number(s->entries[at].value);
}

bool IniFile::set(std::string_view section, std::string_view key, std::string value, bool number) {
  Section& s = find_or_add(section);
  bool changed = false;
  if (s.name != section) {  // "[save1]" is written "[Save1]" from now on
    s.name = std::string(section);
    changed = true;
  }
  const std::size_t at = key_place(s, key);
  if (at != NameIndex::none) {
    Entry& e = s.entries[at];
    if (e.key != key) {
      e.key = std::string(key);
      changed = true;
    }
    if (e.value == value && e.number == number) return changed;
    e.value = std::move(value);
    e.number = number;
    e.comment.clear();  // it spoke of the old value
    return true;
  }
  s.index.add(key, s.entries.size());
  s.entries.push_back(Entry{std::string(key), std::move(value), number, {}});
  return true;
}

bool IniFile::set_text(std::string_view section, std::string_view key, std::string_view value) {
  return set(section, key, std::string(value), false);
}

bool IniFile::set_number(std::string_view section, std::string_view key, double value) {
  // NaN and infinities go in quotes: a bare "nan" would read back as a text.
  return set(section, key, shortest_number(value), std::isfinite(value));
}

bool IniFile::remove_section(std::string_view section) {
  const std::size_t at = index_.find(section, sections_.data(), section_name);
  if (at == NameIndex::none) return false;
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
  // The places after it move: the index is made again (a file has few sections).
  index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) index_.add(sections_[i].name, i);
  return true;
}

bool IniFile::has_section(std::string_view section) const { return find(section) != nullptr; }

std::vector<std::string> IniFile::section_names() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

const std::vector<std::string>& IniFile::unread_lines(std::string_view section) const {
  static const std::vector<std::string> none;
  const Section* s = find(section);
  return s ? s->unread : none;
}

std::vector<std::string> IniFile::key_names(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const Entry& e : s->entries) out.push_back(e.key);
  return out;
}

}  // namespace rollbook
