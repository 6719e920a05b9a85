#include "savefile/store_messages.hpp"

#include "draw/utf8.hpp"
#include "shell/game.hpp"

namespace rollbook {

std::string store_failure_text(std::string_view lead, StoreFailure why, StorePlace where) {
  const bool browser = where == StorePlace::browser;
  std::string reason;
  switch (why) {
    case StoreFailure::full:
      reason = browser ? "this browser's storage is full" : "the disk is full";
      break;
    case StoreFailure::blocked:
      reason = browser ? "this browser's storage is blocked" : "the save folder cannot be written";
      break;
    case StoreFailure::elsewhere:
      reason = "Rollbook is open in another tab";
      break;
    case StoreFailure::unread:
      reason = "Save.sav could not be read, so it is kept as it is";
      break;
    case StoreFailure::read_only:
      reason = "Save.sav is read-only";
      break;
    case StoreFailure::too_large:
      reason = "the save would be larger than 64 MB";
      break;
    case StoreFailure::size_limit:
      reason = "a limit on the size of files stops it";
      break;
    case StoreFailure::nowhere:
      reason = "there is no folder to keep Save.sav in";
      break;
    case StoreFailure::not_a_file:
      reason = "Save.sav is no regular file (a device, a pipe or a folder), so it is left alone";
      break;
    case StoreFailure::other_disk:
      reason = "Save.sav links to a file mounted on its own, which cannot be replaced";
      break;
    case StoreFailure::mounted:
      reason = "Save.sav is a file mounted on its own (a bind mount), which cannot be replaced";
      break;
    case StoreFailure::other:
      reason = browser ? "this browser's storage refused it" : "the save file could not be written";
      break;
  }
  return std::string(lead) + ": " + reason;
}

void tell_store_failure(Game& g, std::string_view lead) {
  const ByteStore& store = g.save_store();
  g.set_notice(store_failure_text(lead, store.failure(), store.place()), false, true);
}

std::string short_file_name(std::string_view name) {
  constexpr std::size_t head = 24, tail = 12;
  std::string valid = valid_utf8(name);
  const std::u32string cps = decode_utf8(valid);
  if (cps.size() <= head + tail + 1) return valid;
  return encode_utf8(cps.substr(0, head)) + "\u2026" + encode_utf8(cps.substr(cps.size() - tail));
}

}  // namespace rollbook
