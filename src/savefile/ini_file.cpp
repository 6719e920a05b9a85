/*
 * Reads an INI file into sections and entries and writes it back with the lines nobody changed as
 * they were. IniFile::parse keeps the source bytes and cuts them into blocks, a header with its
 * lines; a line is an offset and size in those bytes, and a key line also holds the place of its
 * entry. set_text and set_number go through write, which marks entries as own; serialise makes new
 * text for these and copies the rest. Blocks name their section by place, so removing or inserting
 * blocks ends with reindex.
 */
#include "savefile/ini_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>
#include <vector>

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
    // A high surrogate needs two more bytes for its partner, hence i + 3. D83D DE00 gives 0x10000
    // + (0x3D << 10) + 0x200 = 0x1F600, one character from four bytes.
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

// Cuts spaces and tabs at both ends. The result is a view into the same bytes and lives no longer
// than they do; blanks alone give an empty view.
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
        // Two hex digits must follow: \x1f gives 1 * 16 + 15 = 31. Without them the x stands for
        // itself, so \xg reads as xg.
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

// The inverse of unquote: what is written here reads back as the same bytes, and stays on one line
// since line ends are escaped.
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
        // Tests u, not c: where char is signed, bytes from 0x80 up are negative and would count as
        // control characters. This way UTF-8 passes unchanged.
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

// The whole text must be one finite number. An empty text or trailing words give nullopt; for "14
// ; buffed" parse then tries number_and_comment.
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
  // from_chars also takes "inf" and "nan", which are no numbers here.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

std::optional<std::pair<std::string_view, std::string_view>> number_and_comment(
    std::string_view rest) {
  for (std::size_t j = 1; j < rest.size(); ++j) {
    // The first mark with a blank before it decides. For "14 ; buffed" j is 3, the number "14" and
    // the rest " ; buffed"; "14;x" has no such mark and stays a text.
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
  // Whole numbers below 1e17 are written out in full, as the shortest form of 100000 would be
  // 1e+05. The limit also keeps the text well inside buf. NaN and infinities count as not whole.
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

// The nearest line end from p on, or last when there is none. The caller keeps lf and cr between
// calls: null is not looked for yet, last is none left. A search runs again only when p has passed
// its find, so a file with one kind of line end is not scanned to its end for the other at each
// line. p must only move forward.
const char* ini_line_end(const char* p, const char* last, const char*& lf, const char*& cr) {
  const auto next = [&](const char*& at, char c) {
    if (at == last || (at != nullptr && at >= p)) return;
    const void* found = std::memchr(p, c, static_cast<std::size_t>(last - p));
    at = found ? static_cast<const char*>(found) : last;
  };
  next(lf, '\n');
  next(cr, '\r');
  return lf < cr ? lf : cr;
}

IniLine read_ini_line(std::string_view raw) {
  std::string_view line = raw;
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  if (line.empty()) return {IniLineKind::blank, {}, {}};
  if (line.front() == ';' || line.front() == '#') return {IniLineKind::comment, {}, {}};
  if (line.front() == '[') {
    const std::size_t close = line.find(']');
    // A [ that is never closed still ends the section before it: parse opens a block of no
    // section.
    if (close == std::string_view::npos) return {IniLineKind::open_header, {}, {}};
    return {IniLineKind::header, trim(line.substr(1, close - 1)), {}};
  }
  // An = goes before a colon wherever it stands: a:b=1 is the key a:b. Only the first one splits,
  // so a=b=c gives a the value b=c.
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) eq = line.find(':');  // "strength: 14"
  if (eq == std::string_view::npos) return {IniLineKind::other, {}, {}};
  return {IniLineKind::key, trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

namespace {

bool is_utf16(std::string_view bytes) {
  return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

std::string_view eol_text(IniFile::Eol e) {
  switch (e) {
    case IniFile::Eol::none:
      return "";
    case IniFile::Eol::lf:
      return "\n";
    case IniFile::Eol::crlf:
      return "\r\n";
    case IniFile::Eol::cr:
      return "\r";
  }
  return "\n";
}

}  // namespace

// The text without its byte-order mark. For UTF-16 the view points into converted, otherwise into
// bytes, so whichever it is must outlive the view.
std::string_view ini_text(std::string_view bytes, std::string& converted) {
  if (is_utf16(bytes)) {
    converted = utf16_to_utf8(bytes.substr(2), bytes[0] == '\xFF');
    bytes = converted;
  }
  if (bytes.substr(0, 3) == utf8_bom) bytes.remove_prefix(3);
  return bytes;
}

IniFile IniFile::parse(std::string_view bytes) {
  IniFile f;
  f.from_utf16_ = is_utf16(bytes);
  // Lines are offsets into this string, so the bytes already in it must not move within it;
  // put_section_bytes only appends.
  f.source_ =
      f.from_utf16_ ? utf16_to_utf8(bytes.substr(2), bytes[0] == '\xFF') : std::string(bytes);
  std::string_view text = f.source_;
  if (text.substr(0, 3) == utf8_bom) {
    f.bom_ = !f.from_utf16_;  // UTF-16 is written anew, as plain UTF-8
    text.remove_prefix(3);
  }
  std::size_t current = none;  // the block of the line
  bool eol_seen = false;
  std::string value;
  const char* const base = f.source_.data();
  for_each_ini_line(text, [&](std::string_view raw) {
    Line ln;
    ln.from = static_cast<std::size_t>(raw.data() - base);
    ln.size = raw.size();
    const std::size_t after = ln.from + ln.size;
    if (after == f.source_.size())
      ln.eol = Eol::none;
    else if (f.source_[after] == '\n')
      ln.eol = Eol::lf;
    else if (after + 1 < f.source_.size() && f.source_[after + 1] == '\n')
      ln.eol = Eol::crlf;
    else
      ln.eol = Eol::cr;
    // The first line end seen becomes the file's own, for lines that are added or lack one.
    if (!eol_seen && ln.eol != Eol::none) {
      f.eol_ = ln.eol;
      eol_seen = true;
    }
    const IniLine il = read_ini_line(raw);
    if (il.kind == IniLineKind::header || il.kind == IniLineKind::open_header) {
      Block b;
      b.header = ln;
      if (il.kind == IniLineKind::header) {
        // A header seen before adds another block to the same section: its keys join those already
        // read, and first_block stays with the first.
        b.section = f.place_of(il.name);
        if (b.section == none) b.section = f.add_section(il.name);
        Section& s = f.sections_[b.section];
        if (s.first_block == none) s.first_block = f.blocks_.size();
      }
      current = f.blocks_.size();
      f.blocks_.push_back(std::move(b));
      return true;
    }
    // This can only happen before the first header, so the block gets place 0 and the section ""
    // cannot exist yet.
    if (current == none) {  // lines before any header: the section "", unheaded
      Block b;
      b.section = f.add_section("");
      b.headed = false;
      f.sections_[b.section].first_block = 0;
      current = f.blocks_.size();
      f.blocks_.push_back(std::move(b));
    }
    Block& b = f.blocks_[current];
    // A repeated key, a comment or a line in a block of no section gets no entry and is kept only
    // as its raw line.
    if (il.kind == IniLineKind::key && b.section != none &&
        key_place(f.sections_[b.section], il.name) == NameIndex::none) {  // the first one wins
      Section& s = f.sections_[b.section];
      const std::string_view rest = il.rest;
      // A closed quote makes the value a text even when it holds digits. Without one, the partly
      // filled value is overwritten below.
      const bool quoted = !rest.empty() && rest.front() == '"' && unquote(rest.substr(1), value);
      bool number = false;
      if (!quoted) {
        value.assign(rest);  // bare, or a quote never closed
        number = parse_number(rest).has_value();
        if (!number)
          if (const auto nc = number_and_comment(rest)) {
            value.assign(nc->first);
            number = true;
          }
      }
      // Line, index and vector must agree on the entry's place, so size() is read before
      // push_back.
      ln.entry = s.entries.size();
      s.index.add(il.name, s.entries.size());
      s.entries.push_back(Entry{std::string(il.name), value, number, false});
    }
    b.lines.push_back(ln);
    return true;
  });
  return f;
}

// Gives one line without its line end, which the callers add. An own entry is made anew as
// key=value, so spacing or a comment its line had is gone; a line that is not own comes from the
// source.
void IniFile::append_text(std::string& out, const Block& b, const Line& l, bool header) const {
  if (header && b.own_header) {
    out += '[';
    out += sections_[b.section].name;
    out += ']';
    return;
  }
  if (!header && l.entry != none) {
    const Entry& e = sections_[b.section].entries[l.entry];
    if (e.own) {
      out += e.key;
      out += '=';
      if (e.number)
        out += e.value;
      else
        append_quoted(out, e.value);
      return;
    }
  }
  out += raw(l);
}

std::string IniFile::serialise() const {
  std::string out;
  out.reserve(source_.size() + source_.size() / 8 + 64);
  if (bom_) out += utf8_bom;
  bool open = false;  // the last line written had no line end: the file's last, until now
  const auto put = [&](const Block& b, const Line& l, bool header) {
    // Without this, a line added after the file's unended last one would run on in it.
    if (open) out += eol_text(eol_);
    append_text(out, b, l, header);
    out += eol_text(l.eol);
    open = l.eol == Eol::none;
  };
  for (const Block& b : blocks_) {
    if (b.headed) put(b, b.header, true);
    for (const Line& l : b.lines) put(b, l, false);
  }
  return out;
}

std::size_t IniFile::place_of(std::string_view section) const {
  const std::size_t at = index_.find(section, sections_.data(), section_name);
  return at == NameIndex::none ? none : at;
}

IniFile::Section* IniFile::find(std::string_view section) {
  const std::size_t at = place_of(section);
  return at == none ? nullptr : &sections_[at];
}

const IniFile::Section* IniFile::find(std::string_view section) const {
  const std::size_t at = place_of(section);
  return at == none ? nullptr : &sections_[at];
}

// The name must not be there yet, as nothing is checked here. first_block stays none until the
// caller sets it or calls reindex, and write needs it set.
std::size_t IniFile::add_section(std::string_view section) {
  index_.add(section, sections_.size());
  sections_.push_back(Section{std::string(section), {}, {}, none});
  return sections_.size() - 1;
}

const IniFile::Entry* IniFile::entry(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (s == nullptr) return nullptr;
  const std::size_t at = key_place(*s, key);
  return at == NameIndex::none ? nullptr : &s->entries[at];
}

std::optional<std::string> IniFile::text(std::string_view section, std::string_view key) const {
  if (const Entry* e = entry(section, key)) return e->value;
  return std::nullopt;
}

// Parsed from the text at each call, so a quoted "14" is a number here too. A missing key and a
// text that is no number both give nullopt.
std::optional<double> IniFile::number(std::string_view section, std::string_view key) const {
  if (const Entry* e = entry(section, key)) return parse_number(e->value);
  return std::nullopt;
}

bool IniFile::blank_line(const Line& l) const {
  // Must come before the bytes are looked at: a key line added by write has size 0 and would pass
  // for blank.
  if (l.entry != none) return false;
  for (const char c : raw(l))
    if (!blank(c)) return false;
  return true;
}

bool IniFile::write(std::string_view section, std::string_view key, std::string value,
                    bool number) {
  std::size_t at = place_of(section);
  if (at == none) {
    // A new section goes at the end, after a blank line.
    if (!blocks_.empty()) {
      // A block without lines is a bare header and gets the blank line too. Size 0 and no entry
      // make a line that is only its line end.
      Block& last = blocks_.back();
      if (last.lines.empty() || !blank_line(last.lines.back()))
        last.lines.push_back(Line{0, 0, none, eol_});
    }
    at = add_section(section);
    Block b;
    b.section = at;
    b.own_header = true;
    b.header = Line{0, 0, none, eol_};
    sections_[at].first_block = blocks_.size();
    blocks_.push_back(std::move(b));
  }
  Section& s = sections_[at];
  const std::size_t place = key_place(s, key);
  if (place != NameIndex::none) {
    Entry& e = s.entries[place];
    e.key = std::string(key);  // the same but for case: written as given from now on
    e.value = std::move(value);
    e.number = number;
    e.own = true;
    return true;
  }
  // A new key goes after the last line of its section that is not blank.
  Block& b = blocks_[s.first_block];
  // A section with several headers gets its new keys under the first. With the lines a=1, b=2 and
  // a blank, pos goes from 3 to 2 and the key lands before the blank.
  std::vector<Line>& lines = b.lines;
  std::size_t pos = lines.size();
  while (pos > 0 && blank_line(lines[pos - 1])) --pos;
  // The line end of the line before: a lone "\r" of ours before a blank "\n"
  // line would make one "\r\n" of the two, and that blank line would be gone.
  const Line* before = pos > 0 ? &lines[pos - 1] : b.headed ? &b.header : nullptr;
  // If the line before has no line end, the new one takes the file's, and serialise closes the
  // line before.
  const Eol eol = before && before->eol != Eol::none ? before->eol : eol_;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(pos), Line{0, 0, s.entries.size(), eol});
  s.index.add(key, s.entries.size());
  s.entries.push_back(Entry{std::string(key), std::move(value), number, true});
  return true;
}

bool IniFile::set_text(std::string_view section, std::string_view key, std::string_view value) {
  // A line that reads back as this value keeps its own form: bare, quoted, commented.
  if (const Entry* e = entry(section, key); e && e->value == value) return false;
  return write(section, key, std::string(value), false);
}

bool IniFile::set_number(std::string_view section, std::string_view key, double value) {
  // NaN and infinities go in quotes: a bare "nan" would read back as a text.
  const bool finite = std::isfinite(value);
  std::string text = shortest_number(value);
  // Compared as numbers, so a line with 14.0 or +14 is left alone when 14 is set. NaN does not
  // even equal itself, so values that are not finite are compared by their text.
  if (const Entry* e = entry(section, key))
    if (finite ? parse_number(e->value) == value : e->value == text) return false;
  return write(section, key, std::move(text), finite);
}

// Rebuilds the index and the first_block of each section from sections_ and blocks_, whose places
// must be right by then.
void IniFile::reindex() {
  index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    index_.add(sections_[i].name, i);
    sections_[i].first_block = none;
  }
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    const std::size_t s = blocks_[b].section;
    if (s != none && sections_[s].first_block == none) sections_[s].first_block = b;
  }
}

bool IniFile::remove_section(std::string_view section) {
  const std::size_t at = place_of(section);
  if (at == none) return false;
  // Blocks under a repeated header go too, with the comments in them. Their bytes stay in source_,
  // since the offsets of the other lines count on them.
  std::erase_if(blocks_, [at](const Block& b) { return b.section == at; });
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
  // Sections behind the erased one moved down: with section 1 gone, blocks of section 2 now say 1.
  // Blocks of no section keep none.
  for (Block& b : blocks_)
    if (b.section != none && b.section > at) --b.section;
  // The places after it move: the index is made again (a file has few sections).
  reindex();
  return true;
}

std::string IniFile::section_bytes(std::string_view section) const {
  const std::size_t at = place_of(section);
  std::string out;
  if (at == none) return out;
  const auto put = [&](const Block& b, const Line& l, bool header) {
    append_text(out, b, l, header);
    // Unlike in serialise, a missing line end is filled in at once, so the bytes end with a full
    // line wherever they are put.
    out += eol_text(l.eol == Eol::none ? eol_ : l.eol);
  };
  for (const Block& b : blocks_) {
    if (b.section != at) continue;
    if (b.headed) put(b, b.header, true);
    for (const Line& l : b.lines) put(b, l, false);
  }
  return out;
}

std::optional<std::string> IniFile::section_before(std::string_view section) const {
  const Section* s = find(section);
  if (s == nullptr) return std::nullopt;
  // Tests before it subtracts: from first_block 2 it visits 1 and 0, from 0 nothing, so the
  // unsigned b is never used after wrapping.
  for (std::size_t b = s->first_block; b-- > 0;)
    if (blocks_[b].section != none) return sections_[blocks_[b].section].name;
  return std::nullopt;
}

// Puts the sections in bytes in as one run of blocks, replacing those of the same names. They
// follow the first block of the section after; nullopt puts them in front, a name that is gone at
// the end. False, with nothing changed, when bytes give no block.
bool IniFile::put_section_bytes(std::string_view bytes, const std::optional<std::string>& after) {
  IniFile t = parse(bytes);
  if (t.blocks_.empty()) return false;
  // Done before pos is worked out, as each removal shifts blocks and places.
  for (const Section& s : t.sections_) remove_section(s.name);
  std::size_t pos = 0;
  if (after) {
    const Section* a = find(*after);
    pos = a ? a->first_block + 1 : blocks_.size();
  }
  // Never before the lines that precede every header: they would join it.
  if (pos == 0 && !blocks_.empty() && !blocks_.front().headed) pos = 1;
  // The new bytes go behind the old, so old offsets hold and new ones grow by the old size: with
  // 100 bytes here, offset 5 becomes 105.
  const std::size_t shift = source_.size();
  source_ += t.source_;
  std::vector<std::size_t> place(t.sections_.size(), none);
  for (Block& b : t.blocks_) {
    b.header.from += shift;
    for (Line& l : b.lines) l.from += shift;
    if (b.section == none) continue;
    std::size_t& p = place[b.section];
    // The first block of a section brings it over; a repeated header finds it in place. The
    // entries keep their order, so the entry places in the lines still hold.
    if (p == none) {
      p = add_section(t.sections_[b.section].name);
      sections_[p].entries = std::move(t.sections_[b.section].entries);
      sections_[p].index = std::move(t.sections_[b.section].index);
    }
    b.section = p;
  }
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(pos),
                 std::make_move_iterator(t.blocks_.begin()),
                 std::make_move_iterator(t.blocks_.end()));
  // add_section left first_block as none, and the blocks behind pos have moved.
  reindex();
  return true;
}

bool IniFile::has_section(std::string_view section) const { return find(section) != nullptr; }

// In the order of sections_, which is not always the file's: a section put back comes last here.
std::vector<std::string> IniFile::section_names() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

// The lines that gave no entry, as they stand in the file: comments, repeated keys, lines with
// neither = nor colon.
std::vector<std::string> IniFile::unread_lines(std::string_view section) const {
  std::vector<std::string> out;
  const std::size_t at = place_of(section);
  if (at == none) return out;
  for (const Block& b : blocks_)
    if (b.section == at)
      for (const Line& l : b.lines)
        if (l.entry == none && !blank_line(l)) out.emplace_back(raw(l));
  return out;
}

std::vector<std::string> IniFile::lines_of_no_section() const {
  std::vector<std::string> out;
  for (const Block& b : blocks_) {
    // Only a [ without its ] makes such a block. Its header line comes first, then the lines up to
    // the next header.
    if (b.section != none) continue;
    out.emplace_back(raw(b.header));
    for (const Line& l : b.lines)
      if (!blank_line(l)) out.emplace_back(raw(l));
  }
  return out;
}

// In the order the entries were added. A section that is not there gives the same empty list as
// one without keys.
std::vector<std::string> IniFile::key_names(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const Entry& e : s->entries) out.push_back(e.key);
  return out;
}

}  // namespace rollbook
