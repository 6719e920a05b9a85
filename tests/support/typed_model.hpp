// A typed roll worked out again from the faces its generator gave, in the
// order they were given: every die of every term with its marks as the
// notation defines them (kept or dropped, rerolled, raised or lowered,
// exploded, a success or a failure), said as a roll's line says them. The
// property test compares each die's verdict with what the roll said. Kept
// plain on purpose: no heap, no cached order, its own comparisons.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dice/typed_roll.hpp"

namespace rollbook::checks {

struct ModelDie {
  int first = 0;    // as it fell
  int face = 0;     // after rerolls
  int counted = 0;  // after a minimum or maximum
  bool rerolled = false, exploded = false, dropped = false;
  int verdict = 0;  // 1 a success, -1 a failure
};

inline bool model_meets(const TypedCondition& c, int v) {
  switch (c.compare) {
    case TypedCompare::equal:
      return v == c.n;
    case TypedCompare::less:
      return v < c.n;
    case TypedCompare::greater:
      return v > c.n;
    case TypedCompare::at_most:
      return v <= c.n;
    case TypedCompare::at_least:
      return v >= c.n;
  }
  return false;
}

class TypedModel {
 public:
  explicit TypedModel(std::vector<int> faces) : faces_(std::move(faces)) {}

  // What the line says between its parentheses, or nullopt when a bound on
  // rerolls and explosions cut the roll short (the model stops there).
  std::optional<std::string> said(const TypedRoll& r) {
    std::string out;
    for (const TypedTerm& t : r.terms) {
      if (!out.empty()) out += "; ";
      if (!t.dice) {
        out += constant(t);
        continue;
      }
      std::vector<ModelDie> dice(static_cast<std::size_t>(t.count));
      for (ModelDie& d : dice) d.first = d.face = d.counted = next();
      for (const TypedStep& st : t.steps)
        if (!apply(st, dice)) return std::nullopt;
      out += say(dice, t.minus);
    }
    if (next_ != faces_.size()) return std::nullopt;  // a die the model never asked for
    return out;
  }

 private:
  int next() { return next_ < faces_.size() ? faces_[next_++] : 0; }

  static std::string constant(const TypedTerm& t) {
    std::string s;
    if (t.joined == '+') {
      s += t.minus ? '-' : '+';
    } else {
      s += t.joined;
      if (t.negated) s += '-';
    }
    return s + std::to_string(t.constant);
  }

  // The dice still counted (or those dropped), largest first, in the order
  // rolled among equals.
  static std::vector<std::size_t> largest_first(const std::vector<ModelDie>& dice, bool dropped) {
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < dice.size(); ++k)
      if (dice[k].dropped == dropped) at.push_back(k);
    std::stable_sort(at.begin(), at.end(), [&dice](std::size_t a, std::size_t b) {
      return dice[a].counted > dice[b].counted;
    });
    return at;
  }

  static void keep_or_drop(const TypedStep& st, std::vector<ModelDie>& dice) {
    const std::vector<std::size_t> live = largest_first(dice, false);
    const std::size_t k = std::min(live.size(), static_cast<std::size_t>(st.n));
    const bool high = st.kind == TypedStepKind::keep_high || st.kind == TypedStepKind::drop_high;
    const bool keep = st.kind == TypedStepKind::keep_high || st.kind == TypedStepKind::keep_low;
    for (std::size_t at = 0; at < live.size(); ++at) {
      const bool chosen = high ? at < k : at >= live.size() - k;
      if (chosen != keep) dice[live[at]].dropped = true;
    }
  }

  // One more die for a reroll or an explosion; false past the roll's bound.
  bool one_more() { return ++added_ <= typed_max_added; }

  bool apply(const TypedStep& st, std::vector<ModelDie>& dice) {
    switch (st.kind) {
      case TypedStepKind::keep_high:
      case TypedStepKind::keep_low:
      case TypedStepKind::drop_high:
      case TypedStepKind::drop_low:
        keep_or_drop(st, dice);
        return true;
      case TypedStepKind::reroll:
      case TypedStepKind::reroll_once:
        for (ModelDie& d : dice) {
          const int most = st.kind == TypedStepKind::reroll_once ? 1 : typed_max_added;
          for (int n = 0; n < most && !d.dropped && model_meets(st.when, d.face); ++n) {
            if (!one_more()) return false;
            d.face = d.counted = next();
            d.rerolled = true;
          }
        }
        return true;
      case TypedStepKind::explode:
        return explode(st, dice);
      case TypedStepKind::minimum:
      case TypedStepKind::maximum:
        for (ModelDie& d : dice) {
          const bool raise = st.kind == TypedStepKind::minimum;
          if (!d.dropped && (raise ? d.counted < st.n : d.counted > st.n)) d.counted = st.n;
        }
        return true;
      case TypedStepKind::successes:
      case TypedStepKind::failures:
        // A die that meets both a success's and a failure's condition is a
        // success: the first verdict stands.
        for (ModelDie& d : dice)
          if (!d.dropped && d.verdict == 0 && model_meets(st.when, d.counted))
            d.verdict = st.kind == TypedStepKind::successes ? 1 : -1;
        return true;
    }
    return true;
  }

  // A die explodes once; the die it adds is looked at in turn.
  bool explode(const TypedStep& st, std::vector<ModelDie>& dice) {
    int extra = 0;
    for (std::size_t k = 0; k < dice.size(); ++k) {
      if (dice[k].dropped || dice[k].exploded || !model_meets(st.when, dice[k].face)) continue;
      if (++extra > typed_max_exploded || !one_more()) return false;
      dice[k].exploded = true;
      ModelDie d;
      d.first = d.face = d.counted = next();
      dice.push_back(d);
    }
    return true;
  }

  static std::string say_die(const ModelDie& d, bool minus) {
    const auto v = [minus](int n) { return std::to_string(minus ? -n : n); };
    std::string s = v(d.first);
    if (d.rerolled) s += " \u2192 " + v(d.face);
    if (d.counted != d.face) s += " \u2192 " + v(d.counted);
    if (d.exploded) s += '!';
    if (d.verdict > 0) s += "\u2713";
    if (d.verdict < 0) s += "\u2717";
    return s;
  }

  static std::string say(const std::vector<ModelDie>& dice, bool minus) {
    if (dice.empty()) return "no dice";
    std::vector<std::size_t> order = largest_first(dice, false);
    const std::size_t kept = order.size();
    for (std::size_t k : largest_first(dice, true)) order.push_back(k);
    std::string s;
    const std::size_t listed = std::min(order.size(), static_cast<std::size_t>(typed_shown_dice));
    for (std::size_t i = 0; i < listed; ++i) {
      if (i > 0) s += ", ";
      if (i == kept) s += "dropped ";
      s += say_die(dice[order[i]], minus);
    }
    if (listed < order.size())
      s += ", \u2026 and " + std::to_string(order.size() - listed) + " more";
    return s;
  }

  std::vector<int> faces_;
  std::size_t next_ = 0;
  int added_ = 0;
};

}  // namespace rollbook::checks
