// For any bytes: load -> save -> load keeps every value and every unread
// line, each of them byte for byte as the input held it (after the one
// conversion from UTF-16), a second save is byte-identical, and any bytes as
// a text value read back unchanged without adding a key or a section.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/ini_file.hpp"

namespace {

using rollbook::IniFile;

std::vector<std::string> dump(const IniFile& f) {
  std::vector<std::string> out;
  for (const auto& s : f.section_names()) {
    out.push_back("[" + s);
    for (const auto& k : f.key_names(s)) {
      out.push_back(k);
      out.push_back(*f.text(s, k));
      const auto n = f.number(s, k);
      out.push_back(n ? std::to_string(*n) : "-");
    }
    for (const auto& line : f.unread_lines(s)) out.push_back("?" + line);
  }
  return out;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);

  const IniFile a = IniFile::parse(in);
  const std::string once = a.serialise();
  const IniFile b = IniFile::parse(once);
  check(dump(a) == dump(b));
  check(b.serialise() == once);
  // Unread lines are the input's own bytes, and the save holds each whole.
  const bool utf16 = in.substr(0, 2) == "\xFF\xFE" || in.substr(0, 2) == "\xFE\xFF";
  for (const auto& s : a.section_names())
    for (const auto& line : a.unread_lines(s)) {
      check(line.find_first_of("\r\n") == std::string::npos);
      check(utf16 || in.find(line) != std::string_view::npos);
      check(once.find(line) != std::string::npos);
    }

  IniFile t;
  t.set_text("Save1", "profilename1", in);
  t.set_number("Save1", "strength", 10);
  const IniFile u = IniFile::parse(t.serialise());
  check(u.text("Save1", "profilename1") == std::string(in));
  check(u.section_names().size() == 1 && u.key_names("Save1").size() == 2);

  return 0;
}
