// Our INI dialect: "[Section]" lines and key="value" lines, UTF-8, "\n" line
// ends. Texts are quoted with backslash escapes for "\", the quote and every
// control character, so no value can make or change another key or section.
// Numbers are written bare, in the shortest form that reads back the same.
// What a person or another tool wrote is read where it can be, and written
// back byte for byte wherever the program did not change it: a file is a
// lossless round trip, and only the lines of changed or added keys take our
// own form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/name_index.hpp"

namespace rollbook {

// How the reader takes one line (without its line end).
enum class IniLineKind {
  blank,        // nothing but blanks
  comment,      // starts with ";" or "#"
  header,       // "[name]", anything after the "]" ignored
  open_header,  // "[" with no "]": no section we can name
  key,          // "key=value", or "key: value" on a line without "="
  other,        // anything else
};
struct IniLine {
  IniLineKind kind = IniLineKind::other;
  std::string_view name;  // a header's section, a key line's key (trimmed)
  std::string_view rest;  // a key line's value as written (trimmed)
};
IniLine read_ini_line(std::string_view raw);

// The bytes as the reader sees them: UTF-16 with its byte-order mark turned
// into UTF-8 (in `converted`), a UTF-8 byte-order mark dropped.
std::string_view ini_text(std::string_view bytes, std::string& converted);
// Calls f(line) for each line of `text`, without its line end ("\n", "\r\n"
// or a lone "\r"); f returns false to stop.
// The end of the line that starts at p: its "\n" or "\r", or last. `lf` and
// `cr` keep the next of each found so far, so each is searched for once
// (memchr, which is fast) however many lines there are.
const char* ini_line_end(const char* p, const char* last, const char*& lf, const char*& cr);

template <class F>
void for_each_ini_line(std::string_view text, F&& f) {
  const char* p = text.data();
  const char* const last = p + text.size();
  const char* lf = nullptr;
  const char* cr = nullptr;
  while (p != last) {
    const char* end = ini_line_end(p, last, lf, cr);
    const std::string_view raw(p, static_cast<std::size_t>(end - p));
    p = end;
    if (p != last && *p++ == '\r' && p != last && *p == '\n') ++p;
    if (!f(raw)) return;
  }
}

class IniFile {
 public:
  // Never fails: what it cannot read it keeps as it was, one line at a time.
  // Also takes bare values, "key: value" on a line without "=", line ends
  // "\n", "\r\n" or a lone "\r", a UTF-8 byte-order mark, UTF-16 with its
  // byte-order mark (read as UTF-8), blanks around "=", comment lines (";"
  // or "#"), a comment after a bare number (" ; ..." or " # ..."), and
  // quoted numbers such as "10.000000". Section and key names match in
  // either case. A key given twice keeps its first value; a section given
  // twice is one (its keys read from every place it has). Lines before any
  // header belong to the section named "", which has no header line. A
  // header without its "]" and every line up to the next header belong to
  // no section: no key is read from them, and no removal takes them.
  static IniFile parse(std::string_view bytes);
  // Every line as it was read, in its place, with its line end, but for the
  // lines of keys written with another value since, and the keys and
  // sections added (at the end of their section, and of the file), which
  // take our own form.
  std::string serialise() const;

  // The value of a key: nullopt when the section or the key is missing.
  std::optional<std::string> text(std::string_view section, std::string_view key) const;
  // A number key; nullopt when missing or when it holds no finite number.
  std::optional<double> number(std::string_view section, std::string_view key) const;

  // Adds the section at the end and the key at the end of its section if
  // new. A key whose line reads back as the value given keeps its line;
  // another value takes our form, under the name given. True when the
  // file's text changed.
  bool set_text(std::string_view section, std::string_view key, std::string_view value);
  bool set_number(std::string_view section, std::string_view key, double value);
  // True when there was such a section. Every line of it goes with it (the
  // lines after a header without its "]" belong to none, and stay).
  bool remove_section(std::string_view section);

  // The section's lines (its header, keys and unread lines) as serialise()
  // writes them, from each place it has; "" when there is none.
  std::string section_bytes(std::string_view section) const;
  // The section before it in the file, where it can be put back; nullopt
  // when it comes first (or is missing).
  std::optional<std::string> section_before(std::string_view section) const;
  // Puts sections given as bytes (from section_bytes) in the place of the
  // sections of their names, or after `after` (at the start for nullopt, at
  // the end when `after` is gone). True when the file's text changed.
  bool put_section_bytes(std::string_view bytes, const std::optional<std::string>& after);

  bool has_section(std::string_view section) const;
  // The bytes were UTF-16: a save writes them anew, as UTF-8.
  bool from_utf16() const { return from_utf16_; }
  std::vector<std::string> section_names() const;
  std::vector<std::string> key_names(std::string_view section) const;
  // The lines of a section that the reader could not read (a line with
  // neither "=" nor ":", a comment, a key given again), as they were,
  // without their line ends; blank lines left out.
  std::vector<std::string> unread_lines(std::string_view section) const;
  // The lines that belong to no section: each header without its "]" and
  // the lines up to the next header, as they were; blank lines left out.
  std::vector<std::string> lines_of_no_section() const;

  struct Entry {
    std::string key;
    std::string value;  // unescaped; a bare number without its comment
    bool number;        // bare, and a number
    bool own;           // written in our form: the line read no longer says it
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    // Key to its place in entries, so a file of millions of keys loads in
    // linear time.
    NameIndex index;
    std::size_t first_block = static_cast<std::size_t>(-1);  // where keys are added
    // The place of the key in entries, or NameIndex::none.
    std::size_t find(std::string_view key) const;
  };

  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  enum class Eol : unsigned char { none, lf, crlf, cr };
  // One line: its bytes in the text read, or the key it holds.
  struct Line {
    std::size_t from = 0, size = 0;  // in source_
    std::size_t entry = none;        // the key of its section it holds
    Eol eol = Eol::lf;
  };
  // A header and the lines up to the next one.
  struct Block {
    std::size_t section = none;  // in sections_; none after a header without "]"
    bool headed = true;          // the lines before any header have none
    bool own_header = false;     // a header of ours: "[" name "]"
    Line header;
    std::vector<Line> lines;
  };

 private:
  // What the reader carries from line to line.
  struct Reading {
    std::size_t block = none;  // the block of the line
    bool eol_seen = false;
    std::string value;  // a key's value as read, its room reused
  };
  void read_line(std::string_view raw, Reading& r);
  // The block a header (with its "]" or without) begins.
  Block header_block(const IniLine& il, const Line& header);
  Section* find(std::string_view section);
  const Section* find(std::string_view section) const;
  std::size_t place_of(std::string_view section) const;
  const Entry* entry(std::string_view section, std::string_view key) const;
  std::size_t add_section(std::string_view section);
  // Writes a key in our form: a new value of a key, or a new key.
  bool write(std::string_view section, std::string_view key, std::string value, bool number);
  // The line's text as serialise() writes it, without its line end.
  void append_text(std::string& out, const Block& b, const Line& l, bool header) const;
  std::string_view raw(const Line& l) const {
    return std::string_view(source_).substr(l.from, l.size);
  }
  bool blank_line(const Line& l) const;
  // The section index and each section's first block, after places moved.
  void reindex();

  std::string source_;  // the text read, which unchanged lines are written from
  std::vector<Section> sections_;
  std::vector<Block> blocks_;
  NameIndex index_;    // section name to its place
  Eol eol_ = Eol::lf;  // the file's first line end, for the lines we add
  bool bom_ = false;   // a UTF-8 byte-order mark, kept
  bool from_utf16_ = false;
};

// The text of a finite number, or nullopt: blanks at both ends and a leading
// "+" allowed, the rest must be the number. One too small to represent
// (1e-400) is 0; one too large is none.
std::optional<double> parse_number(std::string_view text);

// The shortest text that reads back as the same double; whole numbers
// without decimals, "-0" as "0".
std::string shortest_number(double v);

}  // namespace rollbook
