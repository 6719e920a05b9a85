/*
 * Moves a record's bytes between the program's memory and the page's store through small
 * JavaScript functions. A read copies them out at once. A write gets a positive number from the
 * page, which comes back to landed() with the outcome. when_records_read() has the game start only
 * once the page's read, if it has one, resolves.
 */
#include "front/web/durable_store.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The bodies are JavaScript; the page's rbStore does the work.
// clang-format off
EM_JS(int, js_record_length, (int slot), {
  var s = window["rbStore"];
  return s ? s["length"](slot) : -1;
});

EM_JS(void, js_record_copy, (int slot, char* dst), {
  HEAPU8.set(window["rbStore"]["bytes"](slot), dst);
});

// slice copies the bytes, so the caller's buffer need not outlive the call.
EM_JS(int, js_record_put, (int slot, const char* src, int n, int remove), {
  var s = window["rbStore"];
  if (!s) return -2;
  return s["put"](slot, remove ? null : HEAPU8.slice(src, src + n));
});

EM_JS(void, js_when_read, (), {
  window["rbLanded"] = function(slot, n, code) { _rollbook_landed(slot, n, code); };
  var read = window["rbStoreRead"];
  if (read) read.then(function() { _rollbook_start(); });
  else _rollbook_start();
});
// clang-format on

namespace rollbook::web {

namespace {

StoreFailure failure_of(int code) {
  switch (code) {
    case 1:
      return StoreFailure::full;
    case 2:
      return StoreFailure::blocked;
    case 3:
      return StoreFailure::elsewhere;
    default:
      return StoreFailure::other;
  }
}

}  // namespace

std::optional<std::string> DurableRecord::read() {
  read_error_.clear();
  const int n = js_record_length(slot_);
  if (n == -2) read_error_ = "the browser's storage could not be read";
  if (n >= 0 && static_cast<std::size_t>(n) > max_save_bytes)
    read_error_ = "it is larger than 64 MB";
  // A length of -1, as with no store, means no record and no error; 0 gives an empty string, not
  // nullopt.
  if (n < 0 || !read_error_.empty()) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  if (n > 0) js_record_copy(slot_, bytes.data());
  return bytes;
}

bool DurableRecord::put(const char* bytes, int n, bool remove) {
  const int got = js_record_put(slot_, bytes, n, remove ? 1 : 0);
  if (got <= 0) {
    // A refusal is a reason negated: with no store, -2 becomes 2, blocked. last_ and state_ stay,
    // so an earlier pending write can still land.
    failure_ = failure_of(-got);
    return false;
  }
  last_ = got;
  state_ = WriteState::pending;
  return true;
}

bool DurableRecord::replace(std::string_view bytes) {
  return put(bytes.data(), static_cast<int>(bytes.size()), false);
}

void DurableRecord::remove() { put(nullptr, 0, true); }

void DurableRecord::landed(int n, int code) {
  // If write 5 was accepted after 4, word on 4 is ignored and the state waits for 5.
  if (n != last_) return;
  if (code == 0) {
    state_ = WriteState::durable;
  } else {
    state_ = WriteState::failed;
    failure_ = failure_of(code);
  }
}

void when_records_read() { js_when_read(); }

}  // namespace rollbook::web
