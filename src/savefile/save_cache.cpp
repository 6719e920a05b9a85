#include "savefile/save_cache.hpp"

#include <optional>
#include <string>

namespace rollbook {

namespace {

// One entry: the game has one save file. It names no store, since what it is
// checked against (a stamp naming the file, or the bytes themselves) tells
// whether it is the same file.
struct Kept {
  std::string stamp;                 // the store's stamp when it has one
  std::optional<std::string> bytes;  // otherwise the bytes parsed
  ParsedSave parsed;
};

std::optional<Kept>& kept() {
  static std::optional<Kept> k;
  return k;
}

}  // namespace

ParsedSave parse_stored_save(ByteStore& store) {
  std::optional<Kept>& k = kept();
  // The stamp before the read: a file replaced between the two then shows
  // a new stamp at the next open, never old bytes under a new stamp.
  std::string stamp = store.stamp();
  if (!stamp.empty() && k && k->stamp == stamp) return k->parsed;
  std::optional<std::string> bytes = store.read();
  if (stamp.empty() && k && k->stamp.empty() && k->bytes == bytes) return k->parsed;

  ParsedSave p;
  p.found = bytes.has_value();
  // Made mutable, handed out const: take_parsed_save may move it out once alone.
  p.file = std::make_shared<IniFile>(bytes ? IniFile::parse(*bytes) : IniFile());
  if (!stamp.empty()) bytes.reset();  // the stamp tells, the bytes need not be kept
  k = Kept{std::move(stamp), std::move(bytes), p};
  return p;
}

void forget_parsed_save() { kept().reset(); }

IniFile take_parsed_save(std::shared_ptr<const IniFile>& file) {
  std::optional<Kept>& k = kept();
  if (k && k->parsed.file == file) k.reset();
  IniFile out = file.use_count() == 1 ? std::move(const_cast<IniFile&>(*file)) : *file;
  file.reset();
  return out;
}

}  // namespace rollbook
