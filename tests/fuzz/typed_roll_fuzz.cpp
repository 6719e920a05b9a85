// The typed roll with any text: it never crashes, it rolls no more dice than
// its bounds allow and each from 1 to at most 1000 faces, the total is the
// sum its line says, and a text it refuses rolls nothing and leaves the
// History as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dice/typed_roll.hpp"
#include "draw/utf8.hpp"
#include "front/headless/headless.hpp"

using namespace rollbook;

namespace {

// Counts what it is asked and hands out the ends and the middle of each range.
struct CountingRandom : Random {
  void seed_from_clock() override {}
  int range(int lo, int hi) override {
    if (lo != 1 || hi < 1 || hi > typed_max_faces) std::abort();
    ++asked;
    const int pick = static_cast<int>(state++ % 3);
    return pick == 0 ? lo : pick == 1 ? hi : (lo + hi) / 2;
  }
  long asked = 0;
  std::uint64_t state = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const TypedRoll r = parse_typed_roll(text);
  CountingRandom random;
  if (!r.ok()) {
    if (!r.terms.empty()) std::abort();
    if (r.error.empty()) std::abort();
  } else {
    if (count_code_points(text) > static_cast<std::size_t>(typed_max_chars)) std::abort();
    if (r.terms.empty() || r.terms.size() > static_cast<std::size_t>(typed_max_terms)) std::abort();
    long dice = 0;
    std::int64_t low = 0, high = 0;  // the totals the terms allow
    for (const TypedTerm& t : r.terms) {
      if (t.count == 0) {
        if (t.constant < 0 || t.constant > typed_max_constant) std::abort();
        low += t.minus ? -t.constant : t.constant;
        high += t.minus ? -t.constant : t.constant;
        continue;
      }
      if (t.count < 1 || t.count > typed_max_dice) std::abort();
      if (t.faces < 1 || t.faces > typed_max_faces) std::abort();
      if (t.keep < 1 || t.keep > t.count) std::abort();
      dice += t.count;
      const std::int64_t least = t.keep, most = std::int64_t{t.keep} * t.faces;
      low += t.minus ? -most : least;
      high += t.minus ? -least : most;
    }
    const TypedResult res = roll_typed(r, random);
    if (random.asked != dice) std::abort();
    if (res.total < low || res.total > high) std::abort();
    if (res.line.rfind(r.text + ": " + std::to_string(res.total) + " (", 0) != 0) std::abort();
  }

  // Through the game: a refused text rolls nothing and adds nothing.
  static headless::Harness h;
  h.random.asked.clear();
  const auto history = h.game().history().version();
  const std::string error = typed_roll(h.game(), text);
  if (error != r.error) std::abort();
  if (!r.ok() && (!h.random.asked.empty() || h.game().history().version() != history)) std::abort();
  if (r.ok() && h.game().history().entries().front().line.rfind(r.text + ": ", 0) != 0)
    std::abort();
  if (h.game().table_rules().typed().size() > TableRules::typed_kept) std::abort();
  // The one harness lives through the whole run: what it keeps stays bounded.
  if (h.announcer.lines.size() > 2 * headless::RecordingAnnouncer::kept) std::abort();
  return 0;
}
