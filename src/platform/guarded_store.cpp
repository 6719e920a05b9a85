/*
 * Passes reads and writes to the inner store, with the outcome of the last read deciding whether a
 * later replace or remove gets through.
 */
#include "platform/guarded_store.hpp"

namespace rollbook {

std::optional<std::string> GuardedStore::read() {
  auto bytes = inner_.read();
  unread_ = bytes ? std::string() : inner_.read_error();
  if (bytes && check_) {
    unread_ = check_(*bytes);
    if (!unread_.empty()) bytes.reset();
  }
  // A good read withdraws permission given earlier, so a file that turns unreadable afterwards
  // needs a fresh one.
  if (!kept()) allowed_ = false;
  return bytes;
}

bool GuardedStore::replace(std::string_view bytes) {
  if (kept() && !allowed_) {
    failure_ = StoreFailure::unread;
    return false;
  }
  if (bytes.size() > max_save_bytes) {
    failure_ = StoreFailure::too_large;
    return false;
  }
  if (!inner_.replace(bytes)) {
    failure_ = inner_.failure();
    return false;
  }
  unread_.clear();
  allowed_ = false;
  asked_at_ = 0;
  return true;
}

void GuardedStore::remove() {
  if (kept()) return;
  inner_.remove();
}

}  // namespace rollbook
