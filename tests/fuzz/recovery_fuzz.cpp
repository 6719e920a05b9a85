// Any bytes as Unsaved.sav: a start with them beside a save, as it was or
// changed since or missing (the offer, a Restore over Save.sav as it is
// now, a Discard and its Undo, a few edits and the copy written again never
// break the game nor write Save.sav), and the copy's own round trip: what a
// decode gives, encoded and decoded again, encodes to the same bytes, older
// values and their bases included.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "front/headless/headless.hpp"
#include "savefile/recovery_copy.hpp"

using namespace rollbook;

namespace {

void fail(const char* why) {
  std::fprintf(stderr, "recovery_fuzz: %s\n", why);
  std::abort();
}

const std::string save =
    "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\nstrength=14\n[Save2]\nstrength=18\n";
// The same saved again since, with other values: what a copy brings back
// is laid over it.
const std::string saved_since =
    "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Aria\"\nstrength=16\ndexterity=9\n";

bool same_shape(const RecoveryCopy& a, const RecoveryCopy& b) {
  for (int n = 1; n <= profile_count; ++n) {
    if (a.of(n).has_value() != b.of(n).has_value()) return false;
    if (a.older_of(n).size() != b.older_of(n).size()) return false;
    if (a.older_of(n).size() > kept_older_most) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto copy = decode_recovery(bytes)) {
    const std::string once = encode_recovery(*copy);
    const auto again = decode_recovery(once);
    if (!again) fail("an encoded copy does not decode");
    if (!same_shape(*copy, *again)) fail("the copy's round trip lost values");
    if (encode_recovery(*again) != once) fail("the copy's round trip changed it");
  }
  const std::optional<std::string> file = size % 3 == 0   ? std::optional<std::string>(save)
                                          : size % 3 == 1 ? std::optional<std::string>(saved_since)
                                                          : std::nullopt;
  headless::Harness h(file, bytes);
  h.frames(1);
  const bool asked = !h.game().notice().choices.empty();
  if (asked) h.face().choose(size % 2);
  h.frames(1);
  h.face().undo();
  for (int i = 0; i < 6; ++i) {
    h.press(i % 2 ? 47 : 180, 10);  // the profile tab, the stats tab
    h.press(215, 71);               // strength plus
    h.clock.step(700);
    h.frames(1);
    if (!h.game().notice().choices.empty()) h.face().choose(i % 2);
  }
  h.face().keep_now();
  if (h.store.bytes != file) fail("Save.sav changed without a save");
  if (h.recovery.bytes && !decode_recovery(*h.recovery.bytes)) fail("the copy written is not one");
  return 0;
}
