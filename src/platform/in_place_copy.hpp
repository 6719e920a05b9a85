// The copy kept beside a file while it is written in place (a file with
// more than one name), and what a start makes of it. The copy holds the old
// bytes and the bytes the write was writing, so the start can tell a file
// the cut-short write left, which gets the old bytes back, from one that
// changed since (repaired by hand, written by another tool), which is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rollbook {

// The copy's bytes: a first line naming the sizes and a checksum, then the
// old bytes, then the new ones.
std::string in_place_copy(std::string_view old_bytes, std::string_view new_bytes);

struct ReadCopy {
  std::string_view old_bytes;
  // The bytes the write was writing. A copy of the earlier form (its first
  // line "rollbook copy of the bytes before a save of N bytes, H") has only
  // their size and checksum.
  std::optional<std::string_view> new_bytes;
  std::uint64_t new_size = 0;
  std::uint64_t new_hash = 0;
};
enum class CopyForm {
  none,     // not a copy of ours: left alone
  damaged,  // our first line, but the rest does not match it
  whole,
};
// Reads a copy of either form; `out` views `bytes`.
CopyForm read_in_place_copy(std::string_view bytes, ReadCopy& out);

enum class CopyVerdict {
  finished,   // the file holds the new bytes: the write ended, the copy can go
  cut_short,  // the file is what the cut-short write can have left: put the old back
  changed,    // the file is something else, made since: keep both
  removed,    // the file is gone: the write cannot have done that, keep the copy
};
// What the file (`now`, nullopt when it is gone) is, against the copy.
//
// A write in place writes the new bytes from the start over the old ones,
// then cuts the file to the new size. Killed, it leaves a prefix of the new
// bytes over the rest of the old file; a power cut may leave any mix of old
// and new blocks, and a part past the old end unwritten (zeros). So the
// file can have been left by the write when its size lies between the old
// and the new size and each byte is the old file's byte there, the new
// bytes' byte there, or a zero past the old end. Anything else was made
// since. With a copy of the earlier form, which lacks the new bytes, the
// size is checked, and any part past the new size must be the old bytes.
CopyVerdict judge_in_place_copy(const ReadCopy& copy, std::optional<std::string_view> now);

}  // namespace rollbook
