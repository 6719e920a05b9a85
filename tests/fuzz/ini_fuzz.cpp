// For any bytes: load -> save -> load keeps every value and every unread
// line, a second save is byte-identical, and a save of what was read gives
// the bytes back (after the one conversion from UTF-16). A change of one
// key rewrites its line alone and an added key adds one line: every other
// line stays byte for byte. Any bytes as a text value read back unchanged
// without adding a key or a section.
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
  for (const auto& line : f.lines_of_no_section()) out.push_back("!" + line);
  return out;
}

// The lines as the reader splits them, without their line ends.
std::vector<std::string> lines_of(std::string_view bytes) {
  std::string converted;
  std::vector<std::string> out;
  rollbook::for_each_ini_line(rollbook::ini_text(bytes, converted), [&](std::string_view l) {
    out.emplace_back(l);
    return true;
  });
  return out;
}

void check(bool ok) {
  if (!ok) std::abort();
}

// `after` is `before` with exactly one line replaced (added: one inserted).
void one_line_differs(const std::vector<std::string>& before, const std::vector<std::string>& after,
                      bool added) {
  check(after.size() == before.size() + (added ? 1 : 0));
  std::size_t i = 0;
  while (i < before.size() && before[i] == after[i]) ++i;
  const std::size_t skip = added ? 1 : (i < before.size() ? 1 : 0);
  for (std::size_t j = i + skip; j < after.size(); ++j)
    check(after[j] == before[j - (added ? 1 : 0)]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);

  const IniFile a = IniFile::parse(in);
  const std::string once = a.serialise();
  const IniFile b = IniFile::parse(once);
  check(dump(a) == dump(b));
  check(b.serialise() == once);
  // What was read is written back as it was.
  const bool utf16 = a.from_utf16();
  check(utf16 || once == in);
  // Unread lines are the input's own bytes, and the save holds each whole.
  std::vector<std::string> unread = a.lines_of_no_section();
  for (const auto& s : a.section_names())
    for (const auto& line : a.unread_lines(s)) unread.push_back(line);
  for (const auto& line : unread) {
    check(line.find_first_of("\r\n") == std::string::npos);
    check(utf16 || in.find(line) != std::string_view::npos);
    check(once.find(line) != std::string::npos);
  }

  // One key changed, one added: every other line byte for byte.
  const std::vector<std::string> lines = lines_of(once);
  for (const auto& s : a.section_names()) {
    const auto keys = a.key_names(s);
    if (keys.empty()) continue;
    IniFile c = a;
    const std::string old = *c.text(s, keys.front());
    check(!c.set_text(s, keys.front(), old));
    check(c.serialise() == once);
    check(c.set_text(s, keys.front(), old + "\n\"x"));
    const std::string changed = c.serialise();
    one_line_differs(lines, lines_of(changed), false);
    check(IniFile::parse(changed).text(s, keys.front()) == old + "\n\"x");
    if (!c.text(s, "a new key")) {
      check(c.set_number(s, "a new key", 7));
      one_line_differs(lines_of(changed), lines_of(c.serialise()), true);
      check(IniFile::parse(c.serialise()).number(s, "a new key") == 7);
    }
    break;
  }

  IniFile t;
  t.set_text("Save1", "profilename1", in);
  t.set_number("Save1", "strength", 10);
  const IniFile u = IniFile::parse(t.serialise());
  check(u.text("Save1", "profilename1") == std::string(in));
  check(u.section_names().size() == 1 && u.key_names("Save1").size() == 2);

  return 0;
}
