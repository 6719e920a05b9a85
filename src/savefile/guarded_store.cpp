#include "savefile/guarded_store.hpp"

namespace rollbook {

std::optional<std::string> GuardedStore::read() {
  auto bytes = inner_.read();
  std::string why = bytes ? std::string() : inner_.read_error();
  // Bytes the reader refuses are kept like a file that could not be read.
  if (bytes && check_) {
    why = check_(*bytes);
    if (!why.empty()) bytes.reset();
  }
  if (bytes) {
    // Readable again, but not read into the game: still kept.
    readable_now_ = kept();
    return bytes;
  }
  if (why.empty()) {
    seen();  // no file at all: nothing in it to lose
  } else {
    unread_ = why;
    readable_now_ = screen_kept_ = false;
  }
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
  seen();
  asked_at_ = 0;
  return true;
}

bool GuardedStore::erase() {
  // The file as it is now, not as the last read found it.
  read();
  if (kept() && !allowed_) {
    failure_ = StoreFailure::unread;
    return false;
  }
  inner_.remove();
  seen();
  return true;
}

}  // namespace rollbook
