/*
 * Walks a typed roll's node tree recursively, one function folding term values into a total, the
 * other looking for dice. Operands come before their operator, and the first failure ends the
 * walk, its reason kept.
 */
#include "dice/typed_roll_tree.hpp"

#include <algorithm>

namespace rollbook {

bool evaluate_typed(const TypedRoll& r, int node, const std::vector<std::int64_t>& leaf,
                    std::int64_t& v, std::string& why) {
  const TypedNode& n = r.nodes[static_cast<std::size_t>(node)];
  // A term's `a` indexes the terms and their values; an operator's `a` is a child node.
  if (n.op == TypedOp::term) {
    v = leaf[static_cast<std::size_t>(n.a)];
    return true;
  }
  std::int64_t a = 0, b = 0;
  if (!evaluate_typed(r, n.a, leaf, a, why)) return false;
  if (n.op == TypedOp::negate) {
    v = -a;
    return true;
  }
  if (!evaluate_typed(r, n.b, leaf, b, why)) return false;
  switch (n.op) {
    case TypedOp::add:
      v = a + b;
      break;
    case TypedOp::subtract:
      v = a - b;
      break;
    // With b = 3 * 10^14 the quotient is 3: a = 4 is refused, a = 3 passes.
    case TypedOp::multiply:
      // Both within 10^15: a product beyond it is caught before it overflows.
      if (b != 0 && std::max(a, -a) > typed_max_total / std::max(b, -b)) {
        why = "beyond 10^15";
        return false;
      }
      v = a * b;
      break;
    default:
      if (b == 0) {
        why = "division by zero at " + std::to_string(n.at);
        return false;
      }
      v = a / b;  // toward zero
      break;
  }
  // Operands within the limit sum to at most 2 * 10^15, which fits 64 bits, so checking afterwards
  // suffices.
  if (v > typed_max_total || v < -typed_max_total) {
    why = "beyond 10^15";
    return false;
  }
  return true;
}

bool subtree_has_dice(const TypedRoll& r, int node) {
  const TypedNode& n = r.nodes[static_cast<std::size_t>(node)];
  if (n.op == TypedOp::term) return r.terms[static_cast<std::size_t>(n.a)].dice;
  // Negation has one operand, so `b` is not followed.
  if (n.op == TypedOp::negate) return subtree_has_dice(r, n.a);
  return subtree_has_dice(r, n.a) || subtree_has_dice(r, n.b);
}

}  // namespace rollbook
