#include "savefile/save_store.hpp"

#include <cmath>

namespace rollbook {

bool save_exists(ByteStore& store) { return store.read().has_value(); }

SaveStore::SaveStore(ByteStore& store) : store_(store) {
  shared_ = parse_stored_save(store_);
  found_ = shared_.found();
}

IniFile& SaveStore::own() {
  if (!own_) own_ = take_parsed_save(shared_);
  return *own_;
}

SaveStore::~SaveStore() {
  if (!closed_) close();
}

double SaveStore::read_number(std::string_view section, std::string_view key, double def) const {
  return file().number(section, key).value_or(def);
}

std::string SaveStore::read_text(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  if (auto v = file().text(section, key)) return std::move(*v);
  return std::string(def);
}

// A write of what is stored already changes nothing, so such a save writes no file.
void SaveStore::write_number(std::string_view section, std::string_view key, double value) {
  wrote_ = true;
  if (own().set_number(section, key, value)) changed_ = true;
}

void SaveStore::write_text(std::string_view section, std::string_view key, std::string_view value) {
  wrote_ = true;
  if (own().set_text(section, key, value)) changed_ = true;
}

void SaveStore::delete_section(std::string_view section) {
  wrote_ = true;
  if (own().remove_section(section)) changed_ = true;
}

void SaveStore::put_sections(std::string_view bytes, const std::optional<std::string>& after) {
  wrote_ = true;
  if (own().put_section_bytes(bytes, after)) changed_ = true;
}

bool SaveStore::close() {
  if (closed_) return ok_;
  closed_ = true;
  if (!changed_ && !(wrote_ && file().from_utf16())) return ok_ = true;
  // Whatever the outcome, the stored file may no longer be the one parsed.
  forget_parsed_save();
  // A failure is the caller's to tell (the game's notice, which the desktop
  // also writes to stderr): a write of stdio's here pulled stdio into the web build.
  ok_ = store_.replace(own().serialise());
  return ok_;
}

}  // namespace rollbook
