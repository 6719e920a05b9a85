// The typed roll with any text: it never crashes, it rolls no more dice than
// its bounds allow and each from 1 to at most 10000 faces (or a Fate die),
// the total lies within what the text's tree allows and its line says it,
// and a text it refuses rolls nothing and leaves the History as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dice/typed_roll.hpp"
#include "draw/utf8.hpp"
#include "front/headless/headless.hpp"
#include "support/typed_bounds.hpp"

using namespace rollbook;

namespace {

// Counts what it is asked and hands out the ends and the middle of each
// range; now and then a long run of highest faces, so explosions and
// rerolls meet their bounds.
struct CountingRandom : Random {
  void seed_from_clock() override {}
  int range(int lo, int hi) override {
    const bool fate = lo == -1 && hi == 1;
    if (!fate && (lo != 1 || hi < 1 || hi > typed_max_faces)) std::abort();
    ++asked;
    const int pick = static_cast<int>(state++ % 7);
    return pick < 3 ? hi : pick == 3 ? lo : pick == 4 ? (lo + hi) / 2 : lo + 1 > hi ? hi : lo + 1;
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
    if (!r.terms.empty() || !r.nodes.empty()) std::abort();
    if (r.error.empty()) std::abort();
    roll_typed(r, random);
    if (random.asked != 0) std::abort();
  } else {
    if (count_code_points(text) > static_cast<std::size_t>(typed_max_chars)) std::abort();
    if (r.terms.empty() || r.terms.size() > static_cast<std::size_t>(typed_max_terms)) std::abort();
    const long written = checks::dice_written(r);
    if (written > typed_max_dice) std::abort();
    for (const TypedTerm& t : r.terms) {
      if (!t.dice && (t.constant < 0 || t.constant > typed_max_constant)) std::abort();
      if (t.dice && (t.count < 0 || t.faces < 1 || t.faces > typed_max_faces)) std::abort();
      if (t.steps.size() > static_cast<std::size_t>(typed_max_steps)) std::abort();
    }
    const checks::Span allowed = checks::node_span(r, r.root);
    const TypedResult res = roll_typed(r, random);
    if (random.asked < written || random.asked > written + typed_max_added) std::abort();
    if (random.asked != written + res.added) std::abort();
    if (res.has_total) {
      if (res.total > typed_max_total || res.total < -typed_max_total) std::abort();
      const auto total = static_cast<long double>(res.total);
      if (total < allowed.lo || total > allowed.hi) std::abort();
      if (res.line.rfind(r.text + ": " + std::to_string(res.total) + " (", 0) != 0) std::abort();
    } else if (res.line.rfind(r.text + ": no total (", 0) != 0) {
      std::abort();
    }
  }

  // Through the game: a refused text rolls nothing and adds nothing.
  static headless::Harness h;
  h.random.asked.clear();
  h.announcer.lines.clear();  // what it said of earlier inputs: only memory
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
