// The totals a parsed typed roll allows, worked out from its tree and its
// operators alone, never by rolling: for the property test and the fuzz
// target. Long doubles, so a product of two wide ranges never overflows.
#pragma once

#include <algorithm>
#include <cmath>

#include "dice/typed_roll.hpp"

namespace rollbook::checks {

struct Span {
  long double lo = 0, hi = 0;
};

// One term: how many dice stay and what each can count as, step by step.
inline Span term_span(const TypedTerm& t) {
  if (!t.dice) return {static_cast<long double>(t.constant), static_cast<long double>(t.constant)};
  long double few = t.count, many = t.count;  // dice still counted
  long double low = t.lowest(), high = t.highest();
  bool counting = false, failing = false;
  for (const TypedStep& st : t.steps) {
    switch (st.kind) {
      case TypedStepKind::keep_high:
      case TypedStepKind::keep_low:
        few = std::min<long double>(few, st.n);
        many = std::min<long double>(many, st.n);
        break;
      case TypedStepKind::drop_high:
      case TypedStepKind::drop_low:
        few = std::max<long double>(0, few - st.n);
        many = std::max<long double>(0, many - st.n);
        break;
      case TypedStepKind::explode:
        many += typed_max_exploded;
        [[fallthrough]];
      case TypedStepKind::reroll:
      case TypedStepKind::reroll_once:
        // A new face counts as it fell, whatever came before.
        low = std::min<long double>(low, t.lowest());
        high = std::max<long double>(high, t.highest());
        break;
      case TypedStepKind::minimum:
        low = std::max<long double>(low, st.n);
        high = std::max<long double>(high, st.n);
        break;
      case TypedStepKind::maximum:
        low = std::min<long double>(low, st.n);
        high = std::min<long double>(high, st.n);
        break;
      case TypedStepKind::successes:
        counting = true;
        break;
      case TypedStepKind::failures:
        failing = true;
        break;
    }
  }
  if (counting) return {failing ? -many : 0, many};
  return {std::min(few * low, many * low), std::max(few * high, many * high)};
}

inline Span node_span(const TypedRoll& r, int node) {
  const TypedNode& n = r.nodes[static_cast<std::size_t>(node)];
  if (n.op == TypedOp::term) return term_span(r.terms[static_cast<std::size_t>(n.a)]);
  const Span a = node_span(r, n.a);
  if (n.op == TypedOp::negate) return {-a.hi, -a.lo};
  const Span b = node_span(r, n.b);
  switch (n.op) {
    case TypedOp::add:
      return {a.lo + b.lo, a.hi + b.hi};
    case TypedOp::subtract:
      return {a.lo - b.hi, a.hi - b.lo};
    case TypedOp::multiply: {
      const long double c[] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
      return {*std::min_element(c, c + 4), *std::max_element(c, c + 4)};
    }
    default: {
      // A whole divisor other than 0 is at least 1 either way: no larger.
      const long double most = std::max(std::fabs(a.lo), std::fabs(a.hi));
      if (b.lo <= 0 && b.hi >= 0) return {-most, most};
      const long double c[] = {a.lo / b.lo, a.lo / b.hi, a.hi / b.lo, a.hi / b.hi};
      return {std::trunc(*std::min_element(c, c + 4)), std::trunc(*std::max_element(c, c + 4))};
    }
  }
}

// Every die the text writes, over all its terms.
inline long dice_written(const TypedRoll& r) {
  long n = 0;
  for (const TypedTerm& t : r.terms) n += t.dice ? t.count : 0;
  return n;
}

}  // namespace rollbook::checks
