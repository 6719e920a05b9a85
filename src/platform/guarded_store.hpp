// Save.sav as every use in the game reaches it. A file that is there but
// could not be read (no permission, a read error, too big) is never
// replaced or removed by a save, a reset, an import or an undo: it may hold
// profiles that the game never saw. Only when the player asks, the next
// replace overwrites it. A file that reads again is safe to write again,
// since its sections are then kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

class GuardedStore : public ByteStore {
 public:
  explicit GuardedStore(ByteStore& inner) : inner_(inner) {}

  std::optional<std::string> read() override;
  // Refused while the file is kept, and for more than max_save_bytes.
  bool replace(std::string_view bytes) override;
  void remove() override;
  // A write that did not land says why itself.
  StoreFailure failure() const override {
    return inner_.write_state() == WriteState::failed ? inner_.failure() : failure_;
  }
  WriteState write_state() const override { return inner_.write_state(); }
  StorePlace place() const override { return inner_.place(); }
  std::string read_error() const override { return unread_; }
  std::string stamp() override { return inner_.stamp(); }

  // The last read found a file it could not read, and why.
  bool kept() const { return !unread_.empty(); }
  const std::string& why_unread() const { return unread_; }
  // The player asked to overwrite the unread file: the next replace may.
  void allow_overwrite() { allowed_ = true; }
  // The notice that asked the player to confirm, by its version, so a second
  // press is a confirmation only while that notice is still the one shown.
  void asked_at(std::uint64_t notice_version) { asked_at_ = notice_version; }
  bool asked(std::uint64_t notice_version) const {
    return asked_at_ != 0 && asked_at_ == notice_version;
  }

 private:
  ByteStore& inner_;
  std::string unread_;
  StoreFailure failure_ = StoreFailure::other;
  bool allowed_ = false;
  std::uint64_t asked_at_ = 0;
};

}  // namespace rollbook
