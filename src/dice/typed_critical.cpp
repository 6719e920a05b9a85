/*
 * Doubles a parsed roll's dice for a critical and writes terms back as notation; the copy's text
 * stays as typed, so term_notation is what spells the new counts.
 */
#include "dice/typed_critical.hpp"

namespace rollbook {

namespace {

std::string condition_text(const TypedCondition& c) {
  // Indexed by TypedCompare, so both must keep the same order: at_least with 5 gives ">=5".
  static constexpr const char* signs[] = {"", "<", ">", "<=", ">="};
  return signs[static_cast<int>(c.compare)] + std::to_string(c.n);
}

std::string step_text(const TypedTerm& t, const TypedStep& st) {
  using K = TypedStepKind;
  const std::string n = std::to_string(st.n);
  switch (st.kind) {
    case K::keep_high:
      return "kh" + n;
    case K::keep_low:
      return "kl" + n;
    case K::drop_high:
      return "dh" + n;
    case K::drop_low:
      return "dl" + n;
    case K::reroll:
      return "r" + condition_text(st.when);
    case K::reroll_once:
      return "ro" + condition_text(st.when);
    case K::explode: {
      // The highest face is the written default.
      const bool plain = st.when.compare == TypedCompare::equal && st.when.n == t.highest();
      // For d6 dice, exploding on 6 gives "!", on 5 "!5".
      return plain ? "!" : "!" + condition_text(st.when);
    }
    case K::minimum:
      return "mi" + n;
    case K::maximum:
      return "ma" + n;
    case K::successes:
      return condition_text(st.when);
    default:
      return "f" + condition_text(st.when);
  }
}

// Relies on the keeps and drops standing first in TypedStepKind.
bool keeps_or_drops(TypedStepKind k) { return k <= TypedStepKind::drop_low; }

}  // namespace

TypedRoll doubled_dice(const TypedRoll& roll) {
  TypedRoll out = roll;
  for (TypedTerm& t : out.terms) {
    if (!t.dice) continue;
    // May pass the parser's bound: 1000 dice become 2000, within the roller's index room of 4096.
    t.count *= 2;
    // K doubles with the count and so stays within it; a minimum's N is a face value and is left
    // alone.
    for (TypedStep& st : t.steps)
      if (keeps_or_drops(st.kind)) st.n *= 2;
  }
  return out;
}

std::string term_notation(const TypedTerm& t) {
  if (!t.dice) return std::to_string(t.constant);
  std::string out = std::to_string(t.count) + "d" + (t.fate ? "f" : std::to_string(t.faces));
  for (const TypedStep& st : t.steps) out += step_text(t, st);
  return out;
}

}  // namespace rollbook
