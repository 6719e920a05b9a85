// Where each name is in a list its owner keeps, ASCII letters in either case
// being the same: people write "Strength" and "[save1]". Open addressing over
// each name's hash and place; the names stay with their owner, which a
// look-up asks for the name at a place, so no name is copied and adding one
// allocates nothing most of the time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rollbook {

// Equal but for the case of ASCII letters.
bool same_name(std::string_view a, std::string_view b);

class NameIndex {
 public:
  static constexpr std::size_t none = static_cast<std::size_t>(-1);
  // The name at a place of the owner's list.
  using NameAt = std::string_view (*)(const void* owner, std::size_t place);

  // The place added with a name that is the same as `name`, or `none`.
  std::size_t find(std::string_view name, const void* owner, NameAt name_at) const;
  // Adds a name that is not in the index yet.
  void add(std::string_view name, std::size_t place);
  void clear();

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t place;  // place + 1; 0 is an empty slot
  };
  void grow();

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::size_t count_ = 0;
};

}  // namespace rollbook
