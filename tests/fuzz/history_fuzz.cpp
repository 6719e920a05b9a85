// Any bytes as the kept History: what a decode gives is at most a hundred
// entries, every field within its bound, and encodes to bytes that decode
// to the same entries; a start on them, a roll, a clear, its Undo and
// keep_now never break the game, and what is written is what it shows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "savefile/history_file.hpp"

using namespace rollbook;

namespace {

void fail(const char* why) {
  std::fprintf(stderr, "history_fuzz: %s\n", why);
  std::abort();
}

bool same(const std::vector<HistoryEntry>& a, const std::vector<HistoryEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].line != b[i].line || a[i].unix_ms != b[i].unix_ms || a[i].mark != b[i].mark ||
        a[i].who != b[i].who)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<HistoryEntry> read = decode_history(bytes);
  if (read.size() > History::capacity) fail("more than a hundred entries");
  for (const HistoryEntry& e : read)
    if (e.line.empty() || e.line.size() > kept_line_bytes || e.mark.size() > kept_mark_bytes ||
        e.who.size() > kept_who_bytes)
      fail("a field past its bound");
  if (!same(decode_history(encode_history(read)), read)) fail("the round trip changed it");

  headless::Harness h(std::nullopt, std::nullopt, std::nullopt, bytes);
  h.frames(1);
  if (!same(h.game().history().entries(), read)) fail("the start shows other entries");
  h.random.push({static_cast<int>(size % 20) + 1});
  h.face().typed_roll("1d20");
  h.face().clear_history();
  h.frames(1);
  if (!h.game().notice().choices.empty()) h.face().choose(size % 2);
  h.frames(1);
  if (size % 3 == 0) h.face().undo();
  h.clock.step(1000);
  h.frames(1);
  h.face().keep_now();
  if (h.history.bytes && !same(decode_history(*h.history.bytes), h.game().history().entries()))
    fail("what is kept is not what is shown");
  return 0;
}
