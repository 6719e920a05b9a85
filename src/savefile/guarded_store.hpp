// Save.sav as every use in the game reaches it. A file that is there but
// could not be read (no permission, a read error, too big) is never
// replaced or removed by a save, a reset, an import or an undo: it may hold
// profiles that the game never saw. Only when the player asks, the next
// replace overwrites it. A file that reads again is still kept: the values
// on screen are not the ones in it, until the game loads them (seen()) or
// the player asks to overwrite it.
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
  void remove() override { erase(); }
  // Looks at the file first: one that is kept, or appeared since and cannot
  // be read, is not deleted, and false says so (failure() is `unread`).
  bool erase();
  // A write that did not land says why itself.
  StoreFailure failure() const override {
    return inner_.write_state() == WriteState::failed ? inner_.failure() : failure_;
  }
  WriteState write_state() const override { return inner_.write_state(); }
  StorePlace place() const override { return inner_.place(); }
  std::string read_error() const override { return unread_; }
  std::string stamp() override { return inner_.stamp(); }

  // A read found a file it could not read, and why; it stays so after the
  // file reads again, until seen() or a write the player asked for.
  bool kept() const { return !unread_.empty(); }
  const std::string& why_unread() const { return unread_; }
  // The file is kept, but the last read could read it.
  bool readable_now() const { return kept() && readable_now_; }
  // The game loaded its values from the file as it reads now.
  void seen() {
    unread_.clear();
    readable_now_ = screen_kept_ = allowed_ = false;
  }
  // The player chose the values on screen over the file that reads now;
  // a save over it still asks for its second press.
  void keep_screen() { screen_kept_ = true; }
  bool screen_kept() const { return readable_now() && screen_kept_; }
  // The values on screen are again not the file's (an Undo of a load).
  void keep_again(std::string why) {
    unread_ = why.empty() ? std::string("it could not be read before") : std::move(why);
    readable_now_ = screen_kept_ = true;
    allowed_ = false;
  }
  // What the reader makes of the bytes read: why they are no save it can
  // take ("" when they are). A file it refuses is kept like one that could
  // not be read, with that reason.
  using ReadCheck = std::string (*)(std::string_view bytes);
  void check_reads_with(ReadCheck check) { check_ = check; }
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
  ReadCheck check_ = nullptr;
  StoreFailure failure_ = StoreFailure::other;
  bool allowed_ = false;
  bool readable_now_ = false;
  bool screen_kept_ = false;
  std::uint64_t asked_at_ = 0;
};

}  // namespace rollbook
