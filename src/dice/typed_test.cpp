#include "dice/typed_test.hpp"

#include <algorithm>

#include "dice/typed_critical.hpp"
#include "platform/services.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// The dice of the roll, but its one d20 drawn twice and the higher (or
// lower) handed on: the roller counts the kept face as it would one die.
class TwoD20 : public Random {
 public:
  TwoD20(Random& base, RollMode mode) : base_(base), mode_(mode) {}
  void seed_from_clock() override { base_.seed_from_clock(); }
  int range(int lo, int hi) override {
    if (lo != 1 || hi != 20 || drawn_ || mode_ == RollMode::normal) return base_.range(lo, hi);
    drawn_ = true;
    const int a = base_.range(1, 20), b = base_.range(1, 20);
    const bool high = mode_ == RollMode::advantage;
    kept_ = high ? std::max(a, b) : std::min(a, b);
    other_ = high ? std::min(a, b) : std::max(a, b);
    return kept_;
  }
  bool drawn() const { return drawn_; }
  std::string said() const {
    return std::string(mode_ == RollMode::advantage ? "adv " : "dis ") + std::to_string(kept_) +
           " / " + std::to_string(other_);
  }

 private:
  Random& base_;
  RollMode mode_;
  bool drawn_ = false;
  int kept_ = 0, other_ = 0;
};

// The line's brackets split into the terms' parts, and what follows them.
void split_line(const TypedRoll& roll, TypedTest& t) {
  const std::string& line = t.res.line;
  // The label (or the text) it starts with may hold " (" of its own.
  const std::string& lead = roll.label.empty() ? roll.text : roll.label;
  const std::size_t from = line.starts_with(lead) ? lead.size() : 0;
  const std::size_t open = line.find(" (", from);
  const std::size_t close = open == std::string::npos ? open : line.find(')', open);
  if (close == std::string::npos) return;
  const std::size_t total = t.res.has_total ? std::to_string(t.res.total).size() : 8;
  t.head = line.substr(0, open >= total ? open - total : 0);
  std::size_t at = open + 2;
  for (;;) {
    const std::size_t end = std::min(line.find("; ", at), close);
    t.parts.push_back(line.substr(at, end - at));
    if (end == close) break;
    at = end + 2;
  }
  t.tail = line.substr(close + 1);
}

}  // namespace

int single_d20_term(const TypedRoll& roll) {
  // Repeated, it is no one d20 test.
  if (roll.repeats != 1) return -1;
  int found = -1;
  for (std::size_t i = 0; i < roll.terms.size(); ++i) {
    const TypedTerm& t = roll.terms[i];
    if (!t.dice || t.fate || t.faces != 20) continue;
    if (found >= 0) return -1;
    const bool lone = t.count == 1 && t.steps.empty() && !t.minus && !t.negated;
    if (!lone) return -1;
    found = static_cast<int>(i);
  }
  if (found < 0) return -1;
  // Only added into the sum: under a product a kept die would count otherwise.
  for (const TypedNode& n : roll.nodes)
    if (n.op == TypedOp::multiply || n.op == TypedOp::divide || n.op == TypedOp::negate) return -1;
  return found;
}

TypedTest roll_typed_test(Game& g, const TypedRoll& roll, bool d20_test) {
  TypedTest t;
  const int d20 = d20_test ? single_d20_term(roll) : -1;
  t.d20 = d20 >= 0;
  TwoD20 dice(g.random(), t.d20 ? g.table_rules().take_mode() : RollMode::normal);
  t.res = roll_typed(roll, dice);
  split_line(roll, t);
  if (dice.drawn() && static_cast<std::size_t>(d20) < t.parts.size())
    t.parts[static_cast<std::size_t>(d20)] = dice.said();
  if (t.d20) t.chips = take_chips(g.table_rules().chips(), D20Test::attack, g.random());
  t.total = t.res.total + (t.res.has_total ? t.chips.total : 0);
  t.took = dice.drawn() || !t.chips.said.empty();
  return t;
}

std::string typed_test_line(const TypedTest& t) {
  return t.took ? t.head + typed_test_said(t) + t.tail : t.res.line;
}

std::string typed_test_said(const TypedTest& t) {
  std::string out = t.res.has_total ? std::to_string(t.total) : std::string("no total");
  out += " (";
  for (std::size_t i = 0; i < t.parts.size(); ++i) out += (i ? "; " : "") + t.parts[i];
  if (!t.chips.said.empty()) out += ", " + t.chips.said;
  return out + ")";
}

std::string named_parts(const TypedRoll& roll, const TypedTest& t) {
  std::string out;
  for (std::size_t i = 0; i < t.parts.size(); ++i) {
    if (i) out += "; ";
    if (i < roll.terms.size() && roll.terms[i].dice) out += term_notation(roll.terms[i]) + ": ";
    out += t.parts[i];
  }
  return out;
}

}  // namespace rollbook
