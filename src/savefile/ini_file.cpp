// Lookups, sections moved and removed, and what a file holds, listed.
#include "savefile/ini_file.hpp"

#include <algorithm>
#include <iterator>

#include "savefile/ini_file_text.hpp"

namespace rollbook {

namespace {

// Answers lookups on a parsed file and moves or removes whole sections. The tables refer to each
// other by position: index_ leads from a name to a place in sections_, a Block holds its section's
// place, and a Line its key's place in that section's entries. Code that shifts sections_ or
// blocks_ therefore runs reindex() before the next lookup. Text stays in source_, which lines
// point into by offset, so bytes brought in are appended there and their offsets moved.
std::string_view section_name(const void* sections, std::size_t i) {
  return static_cast<const IniFile::Section*>(sections)[i].name;
}

std::string_view entry_key(const void* entries, std::size_t i) {
  return static_cast<const IniFile::Entry*>(entries)[i].key;
}

}  // namespace

std::size_t IniFile::Section::find(std::string_view key) const {
  return index.find(key, entries.data(), entry_key);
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

std::size_t IniFile::add_section(std::string_view section) {
  // The place is the size before the push. Nothing here looks for a section of the same name:
  // callers make sure there is none.
  index_.add(section, sections_.size());
  sections_.push_back(Section{std::string(section), {}, {}, none});
  return sections_.size() - 1;
}

const IniFile::Entry* IniFile::entry(std::string_view section, std::string_view key) const {
  const Section* s = find(section);
  if (s == nullptr) return nullptr;
  const std::size_t at = s->find(key);
  return at == NameIndex::none ? nullptr : &s->entries[at];
}

std::optional<std::string> IniFile::text(std::string_view section, std::string_view key) const {
  if (const Entry* e = entry(section, key)) return e->value;
  return std::nullopt;
}

std::optional<double> IniFile::number(std::string_view section, std::string_view key) const {
  // Goes by the value, not by the number flag, so a quoted "10.000000" gives 10.
  if (const Entry* e = entry(section, key)) return parse_number(e->value);
  return std::nullopt;
}

bool IniFile::blank_line(const Line& l) const {
  // A key added since the read has an empty range in source_ and would pass for blank without this
  // test; write() would then put the next new key above it.
  if (l.entry != none) return false;
  for (const char c : raw(l))
    if (!ini::blank(c)) return false;
  return true;
}

void IniFile::reindex() {
  index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    index_.add(sections_[i].name, i);
    sections_[i].first_block = none;
  }
  // Runs in file order and keeps the first hit: blocks of sections 0, 1, 0 give first_block 0 and
  // 1.
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    const std::size_t s = blocks_[b].section;
    if (s != none && sections_[s].first_block == none) sections_[s].first_block = b;
  }
}

bool IniFile::remove_section(std::string_view section) {
  const std::size_t at = place_of(section);
  if (at == none) return false;
  std::erase_if(blocks_, [at](const Block& b) { return b.section == at; });
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
  // With section 1 of three gone, blocks of section 2 now say 1. The value none is the largest
  // size_t, so without its own test it would be lowered too.
  for (Block& b : blocks_)
    if (b.section != none && b.section > at) --b.section;
  // The places after it move: the index is made again (a file has few sections).
  reindex();
  return true;
}

std::optional<std::string> IniFile::section_before(std::string_view section) const {
  const Section* s = find(section);
  if (s == nullptr) return std::nullopt;
  // Starts at the block before the section's first; with first_block 0 the loop does not run.
  // Blocks without a section are passed over.
  for (std::size_t b = s->first_block; b-- > 0;)
    if (blocks_[b].section != none) return sections_[blocks_[b].section].name;
  return std::nullopt;
}

bool IniFile::put_section_bytes(std::string_view bytes, const std::optional<std::string>& after) {
  IniFile t = parse(bytes);
  if (t.blocks_.empty()) return false;
  // Removed before the place is worked out, because removal shifts blocks_ and may take `after`
  // itself, which then counts as gone.
  for (const Section& s : t.sections_) remove_section(s.name);
  std::size_t pos = 0;
  if (after) {
    const Section* a = find(*after);
    pos = a ? a->first_block + 1 : blocks_.size();
  }
  // Never before the lines that precede every header: they would join it.
  if (pos == 0 && !blocks_.empty() && !blocks_.front().headed) pos = 1;
  // Offsets of the parsed lines count from the start of their own text: with 100 bytes in source_,
  // offset 12 becomes 112.
  const std::size_t shift = source_.size();
  source_ += t.source_;
  std::vector<std::size_t> place(t.sections_.size(), none);
  for (Block& b : t.blocks_) {
    b.header.from += shift;
    for (Line& l : b.lines) l.from += shift;
    if (b.section == none) continue;
    std::size_t& p = place[b.section];
    if (p == none) {
      p = add_section(t.sections_[b.section].name);
      // Entries move whole and in order, so the entry number in each line still holds.
      sections_[p].entries = std::move(t.sections_[b.section].entries);
      sections_[p].index = std::move(t.sections_[b.section].index);
    }
    b.section = p;
  }
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(pos),
                 std::make_move_iterator(t.blocks_.begin()),
                 std::make_move_iterator(t.blocks_.end()));
  // Blocks after pos have shifted, and the added sections have no first_block yet.
  reindex();
  return true;
}

bool IniFile::has_section(std::string_view section) const { return find(section) != nullptr; }

std::vector<std::string> IniFile::section_names() const {
  std::vector<std::string> out;
  // Follows sections_, not the file: a section put back comes last here wherever its block stands.
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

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
    if (b.section != none) continue;
    out.emplace_back(raw(b.header));
    for (const Line& l : b.lines)
      if (!blank_line(l)) out.emplace_back(raw(l));
  }
  return out;
}

std::vector<std::string> IniFile::key_names(std::string_view section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const Entry& e : s->entries) out.push_back(e.key);
  return out;
}

}  // namespace rollbook
