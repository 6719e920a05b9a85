// The store for where there is no place for Save.sav: nothing to read, and
// every save fails, saying so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

class NowhereStore : public ByteStore {
 public:
  std::optional<std::string> read() override { return std::nullopt; }
  bool replace(std::string_view) override { return false; }
  void remove() override {}
  StoreFailure failure() const override { return StoreFailure::nowhere; }
};

}  // namespace rollbook
