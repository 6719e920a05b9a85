// The app's records in the browser: Save.sav, the recovery copy, this
// device's settings and the kept History, each a record of the page's IndexedDB store (the page's
// first script). The page reads them all before the game is made and keeps
// them in memory, so a read never waits; a write is accepted at once and is
// pending until its transaction (of strict durability) completes, then
// durable, or failed with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook::web {

// The page's slot of each record (3 is the page's own mark that an old
// Save.sav was taken over).
enum class Record { save = 0, recovery = 1, settings = 2, history = 4, handover = 5 };

class DurableRecord : public ByteStore {
 public:
  explicit DurableRecord(Record record) : slot_(static_cast<int>(record)) {}

  std::optional<std::string> read() override;
  // False, with the old bytes kept, when the page refuses the write at once
  // (no storage, another tab has the app); else true and pending.
  bool replace(std::string_view bytes) override;
  void remove() override;
  StoreFailure failure() const override { return failure_; }
  StorePlace place() const override { return StorePlace::browser; }
  std::string read_error() const override { return read_error_; }
  WriteState write_state() const override { return state_; }

  // The page's word on write `n`: code 0 on disk, else why it failed. Only
  // the last write accepted moves the state.
  void landed(int n, int code);

 private:
  bool put(const char* bytes, int n, bool remove);

  int slot_;
  int last_ = 0;  // the number of the last write the page accepted
  WriteState state_ = WriteState::durable;
  StoreFailure failure_ = StoreFailure::other;
  std::string read_error_;
};

// Has the page tell each landing to rollbook_landed(slot, n, code), and call
// rollbook_start() once every record has been read (at once when the page
// has no store). Both are the front end's (main_web.cpp).
void when_records_read();

}  // namespace rollbook::web
