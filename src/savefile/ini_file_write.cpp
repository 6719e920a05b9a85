// The writer: unchanged lines as they were read, changed and added keys in
// our own form.
#include <cmath>
#include <string>

#include "savefile/ini_file.hpp"
#include "savefile/ini_file_text.hpp"

namespace rollbook {

namespace {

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
  if (bom_) out += ini::utf8_bom;
  bool open = false;  // the last line written had no line end: the file's last, until now
  const auto put = [&](const Block& b, const Line& l, bool header) {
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

bool IniFile::write(std::string_view section, std::string_view key, std::string value,
                    bool number) {
  std::size_t at = place_of(section);
  if (at == none) {
    // A new section goes at the end, after a blank line.
    if (!blocks_.empty()) {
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
  const std::size_t place = s.find(key);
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
  std::vector<Line>& lines = b.lines;
  std::size_t pos = lines.size();
  while (pos > 0 && blank_line(lines[pos - 1])) --pos;
  // The line end of the line before: a lone "\r" of ours before a blank "\n"
  // line would make one "\r\n" of the two, and that blank line would be gone.
  const Line* before = pos > 0 ? &lines[pos - 1] : b.headed ? &b.header : nullptr;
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
  if (const Entry* e = entry(section, key))
    if (finite ? parse_number(e->value) == value : e->value == text) return false;
  return write(section, key, std::move(text), finite);
}

std::string IniFile::section_bytes(std::string_view section) const {
  const std::size_t at = place_of(section);
  std::string out;
  if (at == none) return out;
  const auto put = [&](const Block& b, const Line& l, bool header) {
    append_text(out, b, l, header);
    out += eol_text(l.eol == Eol::none ? eol_ : l.eol);
  };
  for (const Block& b : blocks_) {
    if (b.section != at) continue;
    if (b.headed) put(b, b.header, true);
    for (const Line& l : b.lines) put(b, l, false);
  }
  return out;
}

}  // namespace rollbook
