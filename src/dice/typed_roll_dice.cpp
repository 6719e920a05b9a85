// The roller of the notation: each dice term's dice rolled and marked by
// its operators in the order written, then the tree's total over the terms.
#include <algorithm>
#include <string>
#include <vector>

#include "dice/typed_roll.hpp"
#include "dice/typed_roll_tree.hpp"
#include "platform/services.hpp"
#include "shell/largest_first.hpp"

namespace rollbook {

namespace {

// One die of a term as it is rolled and marked.
struct Die {
  int first = 0;    // as it first fell
  int face = 0;     // after rerolls
  int counted = 0;  // after a minimum or maximum
  bool rerolled = false, exploded = false, dropped = false;
  int verdict = 0;  // 1 a success, -1 a failure
};

void say_die(std::string& out, const Die& d, bool minus) {
  const auto put = [&out, minus](int v) { out += std::to_string(minus ? -v : v); };
  put(d.first);
  if (d.rerolled) out += " \u2192 ", put(d.face);
  if (d.counted != d.face) out += " \u2192 ", put(d.counted);
  if (d.exploded) out += '!';
  if (d.verdict > 0) out += "\u2713";
  if (d.verdict < 0) out += "\u2717";
}

// Rolls one dice term, says it into `said` and counts its naturals.
class TermRoller {
 public:
  TermRoller(Random& random, TypedResult& out, bool& stopped_all)
      : random_(random), out_(out), stopped_all_(stopped_all) {}

  std::int64_t roll(const TypedTerm& t, std::string& said) {
    t_ = &t;
    dice_.assign(static_cast<std::size_t>(t.count), Die{});
    sorted_ = false;
    for (Die& d : dice_) d.first = d.face = d.counted = one();
    bool counting = false;
    for (const TypedStep& st : t.steps) {
      const bool counts = st.kind >= TypedStepKind::successes;
      // Any step but a keep, a drop or a count may change a value.
      if (!counts && st.kind > TypedStepKind::drop_low) sorted_ = false;
      apply(st);
      counting = counting || counts;
    }
    const std::int64_t value = tally(counting);
    say(said);
    return value;  // the tree takes it off when it is taken off
  }

 private:
  // By the order of TypedStepKind: keeps and drops, rerolls, the
  // explosion, minimum and maximum, then the counts.
  void apply(const TypedStep& st) {
    using K = TypedStepKind;
    if (st.kind <= K::drop_low)
      keep_or_drop(st);
    else if (st.kind <= K::reroll_once)
      reroll(st);
    else if (st.kind == K::explode)
      explode(st);
    else if (st.kind <= K::maximum)
      limit(st);
    else
      count(st);
  }
  void reroll(const TypedStep& st) {
    for (Die& d : dice_) {
      if (d.dropped) continue;
      for (int tries = 0; st.when.meets(d.face); ++tries) {
        if (st.kind == TypedStepKind::reroll_once && tries == 1) break;
        if (!budget()) break;
        d.face = d.counted = one();
        d.rerolled = true;
      }
    }
  }
  void explode(const TypedStep& st) {
    int extra = 0;
    // The new dice are looked at too: an explosion may explode again.
    for (std::size_t k = 0; k < dice_.size(); ++k) {
      if (dice_[k].dropped || dice_[k].exploded || !st.when.meets(dice_[k].face)) continue;
      if (extra == typed_max_exploded) {
        stopped_term_ = true;
        break;
      }
      if (!budget()) break;
      dice_[k].exploded = true;
      ++extra;
      Die d;
      d.first = d.face = d.counted = one();
      dice_.push_back(d);
    }
  }
  void limit(const TypedStep& st) {
    for (Die& d : dice_) {
      if (d.dropped) continue;
      if (st.kind == TypedStepKind::minimum && d.counted < st.n) d.counted = st.n;
      if (st.kind == TypedStepKind::maximum && d.counted > st.n) d.counted = st.n;
    }
  }
  void count(const TypedStep& st) {
    for (Die& d : dice_)
      if (!d.dropped && d.verdict == 0 && st.when.meets(d.counted))
        d.verdict = st.kind == TypedStepKind::successes ? 1 : -1;
  }
  // The term's value from its kept dice, and their naturals counted.
  std::int64_t tally(bool counting) {
    std::int64_t value = 0;
    for (const Die& d : dice_) {
      if (d.dropped) continue;
      value += counting ? d.verdict : d.counted;
      if (t_->faces == 20 && !t_->fate) {
        out_.twenties += d.face == 20;
        out_.nineteens += d.face == 19;
        out_.eighteens += d.face == 18;
        out_.ones += d.face == 1;
      }
    }
    return value;
  }

  int one() { return t_->fate ? random_.range(-1, 1) : random_.range(1, t_->faces); }
  // One more die for a reroll or an explosion, while the roll allows them.
  bool budget() {
    if (out_.added >= typed_max_added) {
      stopped_all_ = true;
      return false;
    }
    ++out_.added;
    return true;
  }

  // Every die, largest first (their order as rolled among equals): each
  // value with its index below it, sorted by the one heap sort of the rolls.
  // Kept until a value changes, so keeps and drops in a row sort once.
  const std::vector<std::size_t>& largest_first() {
    if (sorted_) return order_;
    keys_.clear();
    for (std::size_t k = 0; k < dice_.size(); ++k)
      keys_.push_back(static_cast<double>(dice_[k].counted) * index_room +
                      static_cast<double>(index_room - 1 - static_cast<std::int64_t>(k)));
    sort_largest_first(keys_);
    order_.clear();
    for (double key : keys_) {
      std::int64_t low = static_cast<std::int64_t>(key) % index_room;
      if (low < 0) low += index_room;
      order_.push_back(static_cast<std::size_t>(index_room - 1 - low));
    }
    sorted_ = true;
    return order_;
  }
  std::vector<std::size_t> live_largest_first(bool dropped) {
    std::vector<std::size_t> these;
    for (std::size_t k : largest_first())
      if (dice_[k].dropped == dropped) these.push_back(k);
    return these;
  }

  void keep_or_drop(const TypedStep& st) {
    const std::vector<std::size_t> order = live_largest_first(false);
    const std::size_t live = order.size();
    const std::size_t k = std::min(static_cast<std::size_t>(st.n), live);
    for (std::size_t at = 0; at < live; ++at) {
      // The K highest are the first K, the K lowest the last K.
      const bool among = st.kind == TypedStepKind::keep_high || st.kind == TypedStepKind::drop_high
                             ? at < k
                             : at >= live - k;
      const bool keeps = st.kind == TypedStepKind::keep_high || st.kind == TypedStepKind::keep_low
                             ? among
                             : !among;
      if (!keeps) dice_[order[at]].dropped = true;
    }
  }

  // The kept dice largest first, then the dropped, at most 50 of them.
  void say(std::string& said) {
    const std::vector<std::size_t> kept = live_largest_first(false);
    const std::vector<std::size_t> dropped = live_largest_first(true);
    std::size_t listed = 0;
    const std::size_t all = kept.size() + dropped.size();
    if (all == 0) said += "no dice";
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<std::size_t>& these = pass == 0 ? kept : dropped;
      for (std::size_t k = 0; k < these.size() && listed < typed_shown_dice; ++k, ++listed) {
        if (listed > 0) said += ", ";
        if (pass == 1 && k == 0) said += "dropped ";
        say_die(said, dice_[these[k]], t_->minus);
      }
    }
    if (listed < all) said += ", \u2026 and " + std::to_string(all - listed) + " more";
    if (stopped_term_) said += ", explosions stopped at 100 more dice";
    stopped_term_ = false;
  }

  // Room below each value for a die's index: more than a term's dice.
  static constexpr std::int64_t index_room = 4096;

  Random& random_;
  TypedResult& out_;
  bool& stopped_all_;
  const TypedTerm* t_ = nullptr;
  std::vector<Die> dice_;
  std::vector<double> keys_;
  std::vector<std::size_t> order_;
  bool sorted_ = false;
  bool stopped_term_ = false;
};

// A number as it counts: "+3", "-2", "*2", "/-2"; a sheet's, which may be
// below 0, with its sign as it counts and its name: "+3 str", "-1 dex".
void say_number(std::string& said, const TypedTerm& t) {
  if (t.sheet.empty()) {
    if (t.joined == '+') {
      said += t.minus ? '-' : '+';
    } else {
      said += t.joined;
      if (t.negated) said += '-';
    }
    said += std::to_string(t.constant);
    return;
  }
  const bool below = t.joined == '+' ? t.minus : t.negated;
  const std::int64_t v = below ? -std::int64_t{t.constant} : t.constant;
  if (t.joined != '+') said += t.joined;
  if (t.joined == '+' && v >= 0) said += '+';
  said += std::to_string(v);
  said += ' ';
  said += t.sheet;
}

// One roll of the terms: its total into `each`, "17 (12; +5)" into `piece`,
// and why there is no total, if there is none.
void roll_once(const TypedRoll& roll, TermRoller& dice, TypedTotal& each, std::string& piece,
               std::string& why) {
  std::string said;
  // The terms in the order written, then the tree over their values.
  std::vector<std::int64_t> values;
  for (const TypedTerm& t : roll.terms) {
    if (!said.empty()) said += "; ";
    if (t.dice) {
      values.push_back(dice.roll(t, said));
      continue;
    }
    say_number(said, t);
    values.push_back(t.constant);
  }
  each.has_total = evaluate_typed(roll, roll.root, values, each.total, why);
  if (!each.has_total) each.total = 0;
  piece = each.has_total ? std::to_string(each.total) : std::string("no total");
  piece += " (" + said + ')';
}

}  // namespace

TypedResult roll_typed(const TypedRoll& roll, Random& random) {
  TypedResult out;
  if (!roll.ok() || roll.nodes.empty()) {
    out.has_total = false;
    return out;
  }
  bool stopped_all = false;
  TermRoller dice(random, out, stopped_all);
  // A label stands for the text it labels.
  out.line = roll.label.empty() ? roll.text : roll.label;
  if (roll.repeats > 1) out.line += ", " + std::to_string(roll.repeats) + " times";
  out.line += ": ";
  std::string why;
  for (int k = 0; k < roll.repeats; ++k) {
    std::string piece, why_this;
    roll_once(roll, dice, out.each.emplace_back(), piece, why_this);
    if (k > 0) out.line += "; ";
    out.line += piece;
    // Each roll of several says its own; a single roll says it last.
    if (roll.repeats > 1 && !why_this.empty()) out.line += ", " + why_this;
    if (why.empty()) why = why_this;
  }
  // Several rolls have no sum: each says its own total.
  out.has_total = roll.repeats == 1 && out.each.front().has_total;
  out.total = out.has_total ? out.each.front().total : 0;
  if (stopped_all) out.line += ", rerolls and explosions stopped at 1000 more dice";
  if (roll.repeats == 1 && !out.has_total) out.line += ", " + why;
  return out;
}

}  // namespace rollbook
