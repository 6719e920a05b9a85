/*
 * Turns a failed write of the save into one sentence for the player: the failure picks a row of a
 * table, the store's place picks the wording in it, and the result goes to the game's notice.
 * Shortening a file name is separate and counts code points, not bytes.
 */
#include "savefile/store_messages.hpp"

#include <iterator>

#include "draw/utf8.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// Why a write failed, in the order of StoreFailure: on a disk, and in a
// browser where its words differ (null where they do not).
struct FailureWords {
  const char* disk;
  const char* browser = nullptr;
};
constexpr FailureWords failure_words[] = {
    {"the disk is full", "this browser's storage is full"},
    {"the save folder cannot be written", "this browser's storage is blocked"},
    {"Rollbook is open in another tab"},
    {"Save.sav could not be read, so it is kept as it is"},
    {"Save.sav is read-only"},
    {"the save would be larger than 64 MB"},
    {"a limit on the size of files stops it"},
    {"there is no folder to keep Save.sav in"},
    {"Save.sav is no regular file (a device, a pipe or a folder), so it is left alone"},
    {"Save.sav links to a file mounted on its own, which cannot be replaced"},
    {"Save.sav is a file mounted on its own (a bind mount), which cannot be replaced"},
    {"the save file could not be written", "this browser's storage refused it"},
};
// Catches a missing or extra row, but not two rows swapped; it needs `other` to stay the last
// failure.
static_assert(std::size(failure_words) == static_cast<std::size_t>(StoreFailure::other) + 1,
              "one row per failure");

}  // namespace

std::string store_failure_text(std::string_view lead, StoreFailure why, StorePlace where) {
  const FailureWords& w = failure_words[static_cast<std::size_t>(why)];
  // A row with no browser words, such as the one for another tab, gives its first text in both
  // places.
  const char* reason = where == StorePlace::browser && w.browser ? w.browser : w.disk;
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
  // The 1 is the ellipsis: 37 code points stay whole, as a cut would give 24 + 1 + 12 = 37 again.
  if (cps.size() <= head + tail + 1) return valid;
  return encode_utf8(cps.substr(0, head)) + "\u2026" + encode_utf8(cps.substr(cps.size() - tail));
}

}  // namespace rollbook
