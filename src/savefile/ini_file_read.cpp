// The reader: every line kept in its place, the keys it can read indexed.
#include <string>

#include "savefile/ini_file.hpp"
#include "savefile/ini_file_text.hpp"

namespace rollbook {

namespace {

// Where a line stands in the text read, and its line end.
IniFile::Line line_at(const std::string& source, std::string_view raw) {
  using Eol = IniFile::Eol;
  IniFile::Line ln;
  ln.from = static_cast<std::size_t>(raw.data() - source.data());
  ln.size = raw.size();
  const std::size_t after = ln.from + ln.size;
  if (after == source.size())
    ln.eol = Eol::none;
  else if (source[after] == '\n')
    ln.eol = Eol::lf;
  else if (after + 1 < source.size() && source[after + 1] == '\n')
    ln.eol = Eol::crlf;
  else
    ln.eol = Eol::cr;
  return ln;
}

// A key line's key, unless the section has it already (the first one wins):
// its place in the section's entries, or none.
std::size_t read_key(IniFile::Section& s, const IniLine& il, std::string& value) {
  if (s.find(il.name) != NameIndex::none) return IniFile::none;
  const std::string_view rest = il.rest;
  const bool quoted = !rest.empty() && rest.front() == '"' && ini::unquote(rest.substr(1), value);
  bool number = false;
  if (!quoted) {
    value.assign(rest);  // bare, or a quote never closed
    number = parse_number(rest).has_value();
    if (!number)
      if (const auto nc = ini::number_and_comment(rest)) {
        value.assign(nc->first);
        number = true;
      }
  }
  s.index.add(il.name, s.entries.size());
  s.entries.push_back(IniFile::Entry{std::string(il.name), value, number, false});
  return s.entries.size() - 1;
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
  IniFile f;
  f.from_utf16_ = ini::is_utf16(bytes);
  f.source_ =
      f.from_utf16_ ? ini::utf16_to_utf8(bytes.substr(2), bytes[0] == '\xFF') : std::string(bytes);
  std::string_view text = f.source_;
  if (text.substr(0, 3) == ini::utf8_bom) {
    f.bom_ = !f.from_utf16_;  // UTF-16 is written anew, as plain UTF-8
    text.remove_prefix(3);
  }
  Reading r;
  for_each_ini_line(text, [&](std::string_view raw) {
    f.read_line(raw, r);
    return true;
  });
  return f;
}

void IniFile::read_line(std::string_view raw, Reading& r) {
  Line ln = line_at(source_, raw);
  if (!r.eol_seen && ln.eol != Eol::none) {
    eol_ = ln.eol;
    r.eol_seen = true;
  }
  const IniLine il = read_ini_line(raw);
  if (il.kind == IniLineKind::header || il.kind == IniLineKind::open_header) {
    r.block = blocks_.size();
    blocks_.push_back(header_block(il, ln));
    return;
  }
  if (r.block == none) {  // lines before any header: the section "", unheaded
    Block b;
    b.section = add_section("");
    b.headed = false;
    sections_[b.section].first_block = 0;
    r.block = blocks_.size();
    blocks_.push_back(std::move(b));
  }
  Block& b = blocks_[r.block];
  if (il.kind == IniLineKind::key && b.section != none)
    ln.entry = read_key(sections_[b.section], il, r.value);
  b.lines.push_back(ln);
}

IniFile::Block IniFile::header_block(const IniLine& il, const Line& header) {
  Block b;
  b.header = header;
  if (il.kind == IniLineKind::header) {
    b.section = place_of(il.name);
    if (b.section == none) b.section = add_section(il.name);
    Section& s = sections_[b.section];
    if (s.first_block == none) s.first_block = blocks_.size();
  }
  return b;
}

}  // namespace rollbook
