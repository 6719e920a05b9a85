// Our INI dialect: "[Section]" lines and key="value" lines, UTF-8, "\n" line
// ends. Texts are quoted with backslash escapes for "\", the quote and every
// control character, so no value can make or change another key or section.
// Numbers are written bare, in the shortest form that reads back the same.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rollbook {

// A string key looked up by string_view without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using TextIndex = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

class IniFile {
 public:
  // Never fails: what it cannot read it skips, one line at a time. Also
  // takes bare values, CRLF, a UTF-8 byte-order mark, blanks around "=",
  // comment lines (";" or "#") and quoted numbers such as "10.000000".
  // A key given twice keeps its first value; a section given twice is one,
  // at the place of its first header. Lines before any header belong to the
  // section named "". After a header without its "]", keys are skipped up to
  // the next good header, as they belong to no section we can name.
  static IniFile parse(std::string_view bytes);
  std::string serialise() const;

  // The value of a key: nullopt when the section or the key is missing.
  std::optional<std::string> text(std::string_view section, std::string_view key) const;
  // A number key; nullopt when missing or when it holds no finite number.
  std::optional<double> number(std::string_view section, std::string_view key) const;

  // Adds the section at the end and the key at the end of its section if new.
  // True when the file's text changed (a new key, another value or kind).
  bool set_text(std::string_view section, std::string_view key, std::string_view value);
  bool set_number(std::string_view section, std::string_view key, double value);
  // True when there was such a section.
  bool remove_section(std::string_view section);

  bool has_section(std::string_view section) const;
  std::vector<std::string> section_names() const;
  std::vector<std::string> key_names(std::string_view section) const;

  struct Entry {
    std::string key;
    std::string value;  // unescaped
    bool number;        // written bare
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    // Key to its place in entries, so a file of millions of keys loads in
    // linear time.
    TextIndex index;
  };

 private:
  Section* find(std::string_view section);
  const Section* find(std::string_view section) const;
  Section& find_or_add(std::string_view section);
  bool set(std::string_view section, std::string_view key, std::string value, bool number);

  std::vector<Section> sections_;
  TextIndex index_;
};

// The text of a finite number, or nullopt: blanks at both ends allowed, the
// rest must be the number.
std::optional<double> parse_number(std::string_view text);

// The shortest text that reads back as the same double; whole numbers
// without decimals, "-0" as "0".
std::string shortest_number(double v);

}  // namespace rollbook
