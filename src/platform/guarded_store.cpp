#include "platform/guarded_store.hpp"

namespace rollbook {

std::optional<std::string> GuardedStore::read() {
  auto bytes = inner_.read();
  error_ = bytes ? std::string() : inner_.last_error();
  unread_ = error_;
  if (!kept()) allowed_ = false;
  return bytes;
}

bool GuardedStore::replace(std::string_view bytes) {
  if (kept() && !allowed_) {
    error_ = "Save.sav could not be read, so it is kept as it is";
    return false;
  }
  if (bytes.size() > max_save_bytes) {
    error_ = "the save would be larger than 64 MB";
    return false;
  }
  const bool ok = inner_.replace(bytes);
  error_ = ok ? std::string() : inner_.last_error();
  if (error_.empty() && !ok) error_ = "the file could not be written";
  if (ok) {
    unread_.clear();
    allowed_ = false;
    asked_at_ = 0;
  }
  return ok;
}

void GuardedStore::remove() {
  if (kept()) return;
  inner_.remove();
}

}  // namespace rollbook
