// Two stores a front end can hand the game as its save: one that keeps the
// bytes in memory (a front end with no disk, or one that tries things out),
// and one for where there is no place to save at all, which says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/front_end.hpp"  // the other of the two: NowhereStore
#include "platform/services.hpp"

namespace rollbook {

// The bytes for as long as the program runs; every write lands at once.
class InMemoryStore : public ByteStore {
 public:
  explicit InMemoryStore(std::optional<std::string> bytes = std::nullopt)
      : bytes_(std::move(bytes)) {}
  std::optional<std::string> read() override { return bytes_; }
  bool replace(std::string_view b) override {
    bytes_ = std::string(b);
    return true;
  }
  void remove() override { bytes_.reset(); }

 private:
  std::optional<std::string> bytes_;
};

}  // namespace rollbook
