#include "savefile/save_cache.hpp"

#include <optional>
#include <string>

namespace rollbook {

SharedParse::SharedParse(IniFile file, bool found) : p_(new Body{std::move(file), found, 1}) {}

const IniFile& SharedParse::file() const {
  static const IniFile none;
  return p_ ? p_->file : none;
}

void SharedParse::release() {
  if (p_ && --p_->holders == 0) delete p_;
  p_ = nullptr;
}

IniFile SharedParse::take() {
  if (!p_) return {};
  IniFile out = p_->holders == 1 ? std::move(p_->file) : p_->file;
  release();
  return out;
}

namespace {

// One entry: the game has one save file. It names no store, since what it is
// checked against (a stamp naming the file, or the bytes themselves) tells
// whether it is the same file.
struct Kept {
  std::string stamp;                 // the store's stamp when it has one
  std::optional<std::string> bytes;  // otherwise the bytes parsed
  SharedParse parsed;
};

std::optional<Kept>& kept() {
  static std::optional<Kept> k;
  return k;
}

}  // namespace

SharedParse parse_stored_save(ByteStore& store) {
  std::optional<Kept>& k = kept();
  // The stamp before the read: a file replaced between the two then shows
  // a new stamp at the next open, never old bytes under a new stamp.
  std::string stamp = store.stamp();
  if (!stamp.empty() && k && k->stamp == stamp) return k->parsed;
  std::optional<std::string> bytes = store.read();
  if (stamp.empty() && k && k->stamp.empty() && k->bytes == bytes) return k->parsed;

  SharedParse p(bytes ? IniFile::parse(*bytes) : IniFile(), bytes.has_value());
  // A file that could not be read is read again at each open: a mended
  // permission changes no stamp.
  if (!bytes && !store.read_error().empty()) {
    k.reset();
    return p;
  }
  if (!stamp.empty()) bytes.reset();  // the stamp tells, the bytes need not be kept
  k = Kept{std::move(stamp), std::move(bytes), p};
  return p;
}

void forget_parsed_save() { kept().reset(); }

IniFile take_parsed_save(SharedParse& parse) {
  std::optional<Kept>& k = kept();
  if (k && k->parsed.same(parse)) k.reset();
  return parse.take();
}

}  // namespace rollbook
