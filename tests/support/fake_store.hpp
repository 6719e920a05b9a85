// The byte store a test plants faults on, one for every test: the harness's
// Save.sav in memory (front/headless), which already refuses every write
// while `fail` is set and counts the writes asked for; here it also counts
// its reads, answers the stamp a test sets, and deletes nothing while it
// refuses writes, as a read-only folder does.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "front/headless/headless.hpp"

namespace rollbook::fakes {

class FakeStore : public headless::MemoryStore {
 public:
  std::optional<std::string> read() override {
    ++reads;
    return MemoryStore::read();
  }
  void remove() override {
    if (!fail) MemoryStore::remove();
  }
  std::string stamp() override { return stamp_text; }

  int reads = 0;
  std::string stamp_text;  // empty: no stamp, and whoever keeps a parse compares the bytes
};

// Holds its bytes and refuses every write, as a full disk does, until a test
// clears `fail`.
class RefusingStore : public FakeStore {
 public:
  explicit RefusingStore(std::optional<std::string> held = std::nullopt) {
    bytes = std::move(held);
    fail = StoreFailure::full;
  }
};

}  // namespace rollbook::fakes
