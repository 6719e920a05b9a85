// Our INI dialect: "[Section]" lines and key="value" lines, UTF-8, "\n" line
// ends. Texts are quoted with backslash escapes for "\", the quote and every
// control character, so no value can make or change another key or section.
// Numbers are written bare, in the shortest form that reads back the same.
// What a person or another tool wrote is read where it can be, and what
// cannot be read is written back as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/name_index.hpp"

namespace rollbook {

class IniFile {
 public:
  // Never fails: what it cannot read it keeps aside, one line at a time.
  // Also takes bare values, "key: value" on a line without "=", line ends
  // "\n", "\r\n" or a lone "\r", a UTF-8 byte-order mark, UTF-16 with its
  // byte-order mark (read as UTF-8), blanks around "=", comment lines (";"
  // or "#"), a comment after a bare number (" ; ..." or " # ..."), and
  // quoted numbers such as "10.000000". Section and key names match in
  // either case. A key given twice keeps its first value; a section given
  // twice is one, at the place of its first header. Lines before any header
  // belong to the section named "". After a header without its "]", keys are
  // not read up to the next good header, as they belong to no section we
  // can name.
  static IniFile parse(std::string_view bytes);
  // UTF-8, "\n" line ends. Each section holds its keys, then its unread
  // lines byte for byte in their order.
  std::string serialise() const;

  // The value of a key: nullopt when the section or the key is missing.
  std::optional<std::string> text(std::string_view section, std::string_view key) const;
  // A number key; nullopt when missing or when it holds no finite number.
  std::optional<double> number(std::string_view section, std::string_view key) const;

  // Adds the section at the end and the key at the end of its section if new.
  // The names given are the ones written from then on. True when the file's
  // text changed (a new key, another value, kind or name).
  bool set_text(std::string_view section, std::string_view key, std::string_view value);
  bool set_number(std::string_view section, std::string_view key, double value);
  // True when there was such a section. Its unread lines go with it.
  bool remove_section(std::string_view section);

  bool has_section(std::string_view section) const;
  // The bytes were UTF-16: a save writes them anew, as UTF-8.
  bool from_utf16() const { return from_utf16_; }
  std::vector<std::string> section_names() const;
  std::vector<std::string> key_names(std::string_view section) const;
  // The lines of a section that the reader could not read (a line with
  // neither "=" nor ":", a header without its "]" and what follows it, a
  // comment, a key given again), as they were, without their line ends.
  const std::vector<std::string>& unread_lines(std::string_view section) const;

  struct Entry {
    std::string key;
    std::string value;    // unescaped
    bool number;          // written bare
    std::string comment;  // after a bare number, from its first blank: " ; buffed"
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    std::vector<std::string> unread;
    // Key to its place in entries, so a file of millions of keys loads in
    // linear time.
    NameIndex index;
  };

 private:
  Section* find(std::string_view section);
  const Section* find(std::string_view section) const;
  Section& find_or_add(std::string_view section);
  bool set(std::string_view section, std::string_view key, std::string value, bool number);

  std::vector<Section> sections_;
  NameIndex index_;  // section name to its place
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
