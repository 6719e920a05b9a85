// The dialect's text: encodings, line ends, how a line reads, quoted values
// and numbers, read and written.
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "draw/utf8.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/ini_file_text.hpp"
#include "shell/decimal.hpp"

namespace rollbook {

namespace ini {

namespace {

// Holds the text rules beneath the INI reader and writer, with no state of their own. Bytes with a
// UTF-16 mark are converted first, ini_line_end() finds where each line stops, read_ini_line()
// sorts the line, and a key's value is then tried as a quoted text, a bare number, or a number
// with a comment. shortest_number() goes the other way, and parse_number() has to read its finite
// results back as the same double.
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

}  // namespace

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
    // The i + 3 test keeps the second unit inside the bytes. D83D DE00 gives 10000 + F400 + 200 =
    // 1F600, all in hex.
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

bool is_utf16(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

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
        // Both digits must be there: \x1f gives 1 * 16 + 15 = 31, while \xg falls back to a plain
        // x and leaves the g for the next round.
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

}  // namespace ini

std::optional<double> parse_number(std::string_view text) {
  text = ini::trim(text);
  // One "+" may lead, as people write "+14"; not before a sign or a blank.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character that does not fit, so "14abc" is refused here. An
  // out-of-range number is still consumed whole and goes on to the next test.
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
  // from_chars also reads "inf" and "nan"; neither counts as a number here.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

namespace ini {

std::optional<std::pair<std::string_view, std::string_view>> number_and_comment(
    std::string_view rest) {
  for (std::size_t j = 1; j < rest.size(); ++j) {
    if ((rest[j] != ';' && rest[j] != '#') || !blank(rest[j - 1])) continue;
    const std::string_view number = trim(rest.substr(0, j));
    if (!parse_number(number)) return std::nullopt;
    // For "14 ; buffed" the number is "14" and the rest " ; buffed". Cutting by number.size()
    // relies on `rest` having no leading blank, as read_ini_line() leaves it.
    return std::pair{number, rest.substr(number.size())};
  }
  return std::nullopt;
}

}  // namespace ini

std::string shortest_number(double v) {
  if (v == 0) return "0";  // also -0
  char buf[64];
  // The fixed form keeps 100000 from becoming the shorter 1e+05; from 1e17 on the exponent form
  // may be used.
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
  // 0.1 is done after one digit. Since 17 digits are enough for every finite double, the last try
  // needs no test.
  for (int digits = 1; digits < 17; ++digits) {
    std::string s = format_g(v, digits);
    if (parse_decimal(s) == v) return s;
  }
  return format_g(v, 17);
#endif
}

const char* ini_line_end(const char* p, const char* last, const char*& lf, const char*& cr) {
  const auto next = [&](const char*& at, char c) {
    // Searches again only when the kept place lies behind p. A place equal to last means none is
    // left, so a text without "\r" is scanned for it once.
    if (at == last || (at != nullptr && at >= p)) return;
    const void* found = std::memchr(p, c, static_cast<std::size_t>(last - p));
    at = found ? static_cast<const char*>(found) : last;
  };
  next(lf, '\n');
  next(cr, '\r');
  // Both are set by now and at most last, so the nearer one wins. For "a\r\n" that is the "\r";
  // for_each_ini_line() then steps over the "\n".
  return lf < cr ? lf : cr;
}

IniLine read_ini_line(std::string_view raw) {
  std::string_view line = raw;
  while (!line.empty() && ini::blank(line.front())) line.remove_prefix(1);
  if (line.empty()) return {IniLineKind::blank, {}, {}};
  if (line.front() == ';' || line.front() == '#') return {IniLineKind::comment, {}, {}};
  if (line.front() == '[') {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return {IniLineKind::open_header, {}, {}};
    // An empty "[]" gives the name "", the same section as the lines before any header.
    return {IniLineKind::header, ini::trim(line.substr(1, close - 1)), {}};
  }
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) eq = line.find(':');  // "strength: 14"
  if (eq == std::string_view::npos) return {IniLineKind::other, {}, {}};
  // Splits at the first "=": "a=b=c" is key a with value b=c, and "a:b=c" is key a:b.
  return {IniLineKind::key, ini::trim(line.substr(0, eq)), ini::trim(line.substr(eq + 1))};
}

// The view returned may point into `converted`, which then has to outlive it; without a UTF-16
// mark `converted` is left alone.
std::string_view ini_text(std::string_view bytes, std::string& converted) {
  if (ini::is_utf16(bytes)) {
    converted = ini::utf16_to_utf8(bytes.substr(2), bytes[0] == '\xFF');
    bytes = converted;
  }
  if (bytes.substr(0, 3) == ini::utf8_bom) bytes.remove_prefix(3);
  return bytes;
}

}  // namespace rollbook
