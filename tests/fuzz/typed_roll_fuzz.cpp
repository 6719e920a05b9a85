// The typed roll with any text: it never crashes, it rolls no more dice than
// its bounds allow over all its rolls and each from 1 to at most 10000
// faces (or a Fate die), each total lies within what the text's tree allows
// and its line says it, a label stays on one line, and a text it refuses
// rolls nothing and leaves the History as it was.
#include <algorithm>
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

// What a roll's line starts with: its label or its text, and its count.
std::string head(const TypedRoll& r) {
  std::string h = r.label.empty() ? r.text : r.label;
  if (r.repeats > 1) h += ", " + std::to_string(r.repeats) + " times";
  return h + ": ";
}

// The bounds of what was read: its length, its label on one line, its
// terms and dice over all its rolls.
void check_read(const std::string& text, const TypedRoll& r) {
  const std::size_t hash = std::min(text.find('#'), text.size());
  if (count_code_points(text.substr(0, hash)) > static_cast<std::size_t>(typed_max_chars))
    std::abort();
  if (count_code_points(r.label) > static_cast<std::size_t>(typed_max_label_chars)) std::abort();
  for (const char32_t c : decode_utf8(r.label))
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) std::abort();
  if (r.repeats < 1 || r.repeats > typed_max_repeats) std::abort();
  const std::size_t terms = r.terms.size() * static_cast<std::size_t>(r.repeats);
  if (r.terms.empty() || terms > static_cast<std::size_t>(typed_max_terms)) std::abort();
  if (checks::dice_written(r) * r.repeats > typed_max_dice) std::abort();
  for (const TypedTerm& t : r.terms) {
    const int lowest = t.sheet.empty() ? 0 : -typed_max_constant;
    if (!t.dice && (t.constant < lowest || t.constant > typed_max_constant)) std::abort();
    if (t.dice && (t.count < 0 || t.faces < 1 || t.faces > typed_max_faces)) std::abort();
    if (t.steps.size() > static_cast<std::size_t>(typed_max_steps)) std::abort();
  }
}

// Each roll's total within what the tree allows, said in its line.
void check_rolled(const TypedRoll& r, const TypedResult& res, long asked) {
  const long written = checks::dice_written(r) * r.repeats;
  if (asked < written || asked > written + typed_max_added) std::abort();
  if (asked != written + res.added) std::abort();
  if (res.each.size() != static_cast<std::size_t>(r.repeats)) std::abort();
  if (r.repeats > 1 && res.has_total) std::abort();
  const checks::Span allowed = checks::node_span(r, r.root);
  for (const TypedTotal& t : res.each) {
    if (!t.has_total) continue;
    if (t.total > typed_max_total || t.total < -typed_max_total) std::abort();
    const auto total = static_cast<long double>(t.total);
    if (total < allowed.lo || total > allowed.hi) std::abort();
  }
  const std::string first = res.each.front().has_total
                                ? std::to_string(res.each.front().total) + " ("
                                : std::string("no total (");
  if (res.line.rfind(head(r) + first, 0) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The one harness lives through the whole run: what it keeps stays bounded.
  static headless::Harness h;

  // Read with the game's own sheet, as the game reads it.
  const TypedRoll r = parse_typed_roll(text, sheet_numbers(h.game().state()));
  CountingRandom random;
  if (!r.ok()) {
    if (!r.terms.empty() || !r.nodes.empty()) std::abort();
    if (r.error.empty()) std::abort();
    roll_typed(r, random);
    if (random.asked != 0) std::abort();
  } else {
    check_read(text, r);
    check_rolled(r, roll_typed(r, random), random.asked);
  }

  // Through the game: a refused text rolls nothing and adds nothing.
  h.random.asked.clear();
  h.announcer.lines.clear();  // what it said of earlier inputs: only memory
  const auto history = h.game().history().version();
  const std::string error = typed_roll(h.game(), text);
  if (error != r.error) std::abort();
  if (!r.ok() && (!h.random.asked.empty() || h.game().history().version() != history)) std::abort();
  if (r.ok() && h.game().history().entries().front().line.rfind(head(r), 0) != 0) std::abort();
  if (h.game().table_rules().typed().size() > TableRules::typed_kept) std::abort();
  if (h.announcer.lines.size() > 2 * headless::RecordingAnnouncer::kept) std::abort();
  return 0;
}
