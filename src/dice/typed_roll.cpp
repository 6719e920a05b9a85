/*
 * Reads a roll typed as text, throws its dice and builds the line that shows them. Reader descends
 * from sum through product, unary and primary to term, appending leaves to `terms` and operators
 * to `nodes` and passing indices back, so an operand's node precedes the node that uses it.
 * mark_signs then gives the terms their display signs. roll_typed goes through the terms in order,
 * with one TermRoller for the dice, and leaves one value per term for evaluate, which finds it by
 * term index. Only typed_roll touches the game, and it draws on the generator only once the whole
 * text has parsed.
 */
#include "dice/typed_roll.hpp"

#include <algorithm>

#include "draw/utf8.hpp"
#include "shell/game.hpp"
#include "shell/largest_first.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {

namespace {

// Also the mark by which typed_roll recognises its own earlier notice, so both uses must share
// this text.
constexpr std::string_view not_a_roll = "Not a roll: ";

// A reader over the bytes, one token at a time, building the tree as it
// goes; anything not ASCII is never part of a roll. The first error stands.
struct Reader {
  std::string_view s;
  // A byte offset. It moves only past ASCII bytes that a rule has matched, so it sits at the start
  // of a character whenever unexpected() decodes one there.
  std::size_t i = 0;
  std::string error;
  TypedRoll& r;
  int dice_written = 0;

  bool at_end() const { return i >= s.size(); }
  static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  // A zero byte stands for the end; no rule accepts it, so callers can test peek() without a
  // bounds check of their own.
  char peek() const { return at_end() ? '\0' : lower(s[i]); }
  static bool is_blank(char c) { return c == ' ' || c == '\t'; }
  bool blank() const { return is_blank(peek()); }
  bool digit() const { return peek() >= '0' && peek() <= '9'; }
  void skip_blanks() {
    while (blank()) ++i;
  }
  int place(std::size_t at) const {
    return static_cast<int>(count_code_points(s.substr(0, at))) + 1;
  }
  // Where a byte is, in characters from 1.
  bool fail(std::string what, std::size_t at) {
    // The result is false in every case, so a rule can record its error and leave in one return
    // statement.
    error = std::move(what);
    error += " at ";
    error += std::to_string(place(at));
    return false;
  }
  bool unexpected() {
    if (at_end()) return fail("unexpected end", i);
    std::size_t j = i;
    const char32_t c = next_code_point(s, j);
    // Controls and undecodable bytes have no face to quote.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xfffd) return fail("unexpected character", i);
    std::string quoted = "unexpected '";
    append_utf8(quoted, c);
    quoted += '\'';
    return fail(std::move(quoted), i);
  }
  // After an operator's first letters, blanks before a letter that would go
  // on with it are blanks inside the operator.
  bool split(std::string_view more) {
    if (!blank()) return false;
    // Looks ahead with its own cursor, so `i` stays on the blank and the error points there: "4d6k
    // h3" is refused at 5, while "4d6k 3" passes. True means that the error is already set.
    std::size_t j = i;
    while (j < s.size() && is_blank(s[j])) ++j;
    if (j < s.size() && more.find(lower(s[j])) != std::string_view::npos) return !unexpected();
    return false;
  }
  // Digits at i. The value stops growing past any bound, so it never overflows.
  bool number(int& value) {
    if (!digit()) return unexpected();
    int v = 0;
    // The largest step is 99999999 * 10 + 9 = 999999999, which still fits an int. The cap lies
    // above the limits callers check, so a huge number is still refused by them.
    for (; digit(); ++i) v = std::min(v * 10 + (peek() - '0'), 99999999);
    const std::size_t after = i;
    skip_blanks();
    if (i > after && digit()) return fail("blank inside a number", after);
    i = after;
    value = v;
    return true;
  }
  bool bounded(int& value, int lo, int hi, const char* what) {
    skip_blanks();
    // Taken before the digits are read, so a value out of range is reported at its first digit.
    const std::size_t at = i;
    if (!number(value)) return false;
    if (value < lo || value > hi)
      return fail(
          std::string(what) + " must be " + std::to_string(lo) + " to " + std::to_string(hi), at);
    return true;
  }
  // "3", "=3", "<3", ">3", "<=3", ">=3".
  bool condition(TypedCondition& c) {
    skip_blanks();
    const char p = peek();
    if (p == '<' || p == '>') {
      ++i;
      if (split("=")) return false;
      const bool with_equal = peek() == '=';
      if (with_equal) ++i;
      c.compare = p == '<' ? (with_equal ? TypedCompare::at_most : TypedCompare::less)
                           : (with_equal ? TypedCompare::at_least : TypedCompare::greater);
    } else if (p == '=') {
      ++i;
      c.compare = TypedCompare::equal;
    } else if (!digit()) {
      return unexpected();
    }
    // Signed, for Fate dice: "=-1".
    skip_blanks();
    // The sign must touch its digits, as number() skips no blank before them. A range error points
    // at the sign. Only the upper bound needs a test, because the value is not yet negated.
    const std::size_t at = i;
    const bool minus = peek() == '-';
    if (minus) ++i;
    if (!number(c.n)) return false;
    if (c.n > typed_max_constant) return fail("a number must be -1000000 to 1000000", at);
    if (minus) c.n = -c.n;
    return true;
  }
  bool starts_condition() const {
    return digit() || peek() == '<' || peek() == '>' || peek() == '=';
  }

  // The operators after a dice term's faces, in the order written.
  bool steps(TypedTerm& t) {
    bool counting = false, failing = false;
    for (;;) {
      skip_blanks();
      const std::size_t at = i;
      TypedStep st;
      switch (peek()) {
        case 'k':
        case 'd': {
          const bool keep = peek() == 'k';
          ++i;
          if (split("hl")) return false;
          // Without a letter, keep means the highest and drop the lowest: "4d6k3" equals "4d6kh3"
          // and "4d6d1" equals "4d6dl1".
          const bool high = peek() == 'h' || (peek() != 'l' && keep);
          if (peek() == 'h' || peek() == 'l') ++i;
          st.kind = keep ? (high ? TypedStepKind::keep_high : TypedStepKind::keep_low)
                         : (high ? TypedStepKind::drop_high : TypedStepKind::drop_low);
          if (!bounded(st.n, 0, t.count, keep ? "keep" : "drop")) return false;
          break;
        }
        case 'r': {
          ++i;
          if (split("ro")) return false;
          st.kind = peek() == 'o' ? TypedStepKind::reroll_once : TypedStepKind::reroll;
          if (peek() == 'o' || peek() == 'r') ++i;
          if (!condition(st.when)) return false;
          // A repeating reroll that every face meets, such as "d6r<7", could only end by using up
          // the whole allowance of added dice. "ro" ends by itself and is let through.
          if (st.kind == TypedStepKind::reroll && st.when.meets_all(t.lowest(), t.highest()))
            return fail("every face would be rerolled", at);
          break;
        }
        case '!':
        case 'e': {
          ++i;
          st.kind = TypedStepKind::explode;
          // A plain "!" keeps this default, the highest face. A comparison written next belongs to
          // the explosion: "8d6!>=5" explodes on 5 and 6, while in "8d6!6>=5" the second one
          // counts successes.
          st.when.n = t.highest();
          skip_blanks();
          if (starts_condition() && !condition(st.when)) return false;
          if (st.when.meets_all(t.lowest(), t.highest()))
            return fail("every face would explode", at);
          break;
        }
        case 'm': {
          ++i;
          if (split("ia")) return false;
          if (peek() != 'i' && peek() != 'a') return unexpected();
          st.kind = peek() == 'i' ? TypedStepKind::minimum : TypedStepKind::maximum;
          ++i;
          if (!bounded(st.n, 0, typed_max_constant, "a number")) return false;
          break;
        }
        case '<':
        case '>':
        case '=':
          if (counting) return unexpected();
          counting = true;
          st.kind = TypedStepKind::successes;
          if (!condition(st.when)) return false;
          break;
        case 'f':
          // Failures are subtracted from a count, so they need a success condition earlier in the
          // term, and one such step is the limit.
          if (!counting || failing) return unexpected();
          failing = true;
          ++i;
          st.kind = TypedStepKind::failures;
          if (!condition(st.when)) return false;
          break;
        default:
          i = at;
          return true;
      }
      if (t.steps.size() == static_cast<std::size_t>(typed_max_steps))
        return fail("more than 8 operators", at);
      t.steps.push_back(st);
    }
  }

  // Operands are indices rather than pointers because `nodes` may move as it grows. For a term,
  // `a` indexes `terms` instead. Only a division keeps its place, for the message evaluate gives
  // if the divisor turns out to be 0.
  int add_node(TypedOp op, int a, int b, std::size_t at = 0) {
    TypedNode n;
    n.op = op;
    n.a = a;
    n.b = b;
    n.at = op == TypedOp::divide ? place(at) : 0;
    r.nodes.push_back(n);
    return static_cast<int>(r.nodes.size()) - 1;
  }

  // A number, or dice: NdS, dS, d%, NdF, then their operators.
  bool term(int& node) {
    const std::size_t start = i;
    if (r.terms.size() == static_cast<std::size_t>(typed_max_terms))
      return fail("more than 50 terms", start);
    TypedTerm t;
    // A term that starts with "d" rolls one die.
    int n = 1;
    const bool counted = digit();
    if (counted) {
      if (!number(n)) return false;
      skip_blanks();
    }
    if (peek() != 'd') {
      if (!counted) return unexpected();
      if (n > typed_max_constant) return fail("a constant is at most 1000000", start);
      t.constant = n;
    } else {
      if (n > typed_max_dice) return fail("dice must be 0 to 1000", start);
      // Each count has passed the limit by here and the number of terms is capped, so this sum
      // cannot overflow. Zero dice are allowed and add nothing.
      dice_written += n;
      if (dice_written > typed_max_dice) return fail("more than 1000 dice", start);
      ++i;
      skip_blanks();
      const std::size_t faces_at = i;
      t.dice = true;
      t.count = n;
      if (peek() == '%') {
        ++i;
        t.faces = 100;
      } else if (peek() == 'f') {
        ++i;
        t.fate = true;
        t.faces = 3;
      } else {
        if (!number(t.faces)) return false;
        if (t.faces < 1 || t.faces > typed_max_faces)
          return fail("faces must be 1 to 10000", faces_at);
      }
      if (!steps(t)) return false;
    }
    r.terms.push_back(std::move(t));
    node = add_node(TypedOp::term, static_cast<int>(r.terms.size()) - 1, 0);
    return true;
  }

  bool primary(int& node, int depth) {
    if (peek() != '(') return term(node);
    // `depth` is the number of parentheses already open, so the eleventh nested one stops here.
    // This also bounds the recursion through sum().
    if (depth == typed_max_depth) return fail("more than 10 parentheses deep", i);
    ++i;
    skip_blanks();
    if (!sum(node, depth + 1)) return false;
    skip_blanks();
    if (peek() != ')') return unexpected();
    ++i;
    return true;
  }
  // A minus right after another is refused: "--3", "1--3".
  bool unary(int& node, int depth, bool after_minus) {
    if (peek() != '-') return primary(node, depth);
    // Set only for the first factor after a subtraction, so "1-2*-3" and "1-(-3)" are accepted.
    // "--3" fails further down, where primary() finds a minus instead of a term.
    if (after_minus) return unexpected();
    ++i;
    skip_blanks();
    int a = 0;
    if (!primary(a, depth)) return false;
    node = add_node(TypedOp::negate, a, 0);
    return true;
  }
  bool product(int& node, int depth, bool after_minus) {
    if (!unary(node, depth, after_minus)) return false;
    for (;;) {
      skip_blanks();
      const char op = peek();
      if (op != '*' && op != '/') return true;
      const std::size_t at = i;
      ++i;
      skip_blanks();
      int b = 0;
      if (!unary(b, depth, false)) return false;
      // The tree so far becomes the left operand, so equal operators group from the left: "8/2*3"
      // is (8/2)*3 = 12.
      node = add_node(op == '*' ? TypedOp::multiply : TypedOp::divide, node, b, at);
      // Whole-number division counts here too: in "1/(1/2)" the divisor is 0, so the text is
      // refused at 2. A divisor with dice, as in "4/(1d2-1)", can only be judged once rolled.
      if (op == '/' && constant_zero(b)) return fail("division by zero", at);
    }
  }
  bool sum(int& node, int depth) {
    if (!product(node, depth, false)) return false;
    for (;;) {
      skip_blanks();
      const char op = peek();
      if (op != '+' && op != '-') return true;
      ++i;
      skip_blanks();
      int b = 0;
      if (!product(b, depth, op == '-')) return false;
      node = add_node(op == '+' ? TypedOp::add : TypedOp::subtract, node, b);
    }
  }

  // A divisor without dice whose value is 0: known before any roll.
  bool constant_zero(int node) const;
};

// The value of a subtree over its terms' values; false once a division by
// zero or a value beyond the bound is met (`why` says which).
bool evaluate(const TypedRoll& r, int node, const std::vector<std::int64_t>& leaf, std::int64_t& v,
              std::string& why) {
  const TypedNode& n = r.nodes[static_cast<std::size_t>(node)];
  if (n.op == TypedOp::term) {
    v = leaf[static_cast<std::size_t>(n.a)];
    return true;
  }
  std::int64_t a = 0, b = 0;
  if (!evaluate(r, n.a, leaf, a, why)) return false;
  // Negating keeps the size, so the bound needs no second check. The node's `b` is a filler and
  // must not be evaluated.
  if (n.op == TypedOp::negate) {
    v = -a;
    return true;
  }
  if (!evaluate(r, n.b, leaf, b, why)) return false;
  switch (n.op) {
    case TypedOp::add:
      // Both operands are within 10^15, so a sum or difference is at most 2 * 10^15 in size. That
      // fits 64 bits, and the bound can be checked afterwards.
      v = a + b;
      break;
    case TypedOp::subtract:
      v = a - b;
      break;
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
  if (v > typed_max_total || v < -typed_max_total) {
    why = "beyond 10^15";
    return false;
  }
  return true;
}

bool subtree_has_dice(const TypedRoll& r, int node) {
  const TypedNode& n = r.nodes[static_cast<std::size_t>(node)];
  if (n.op == TypedOp::term) return r.terms[static_cast<std::size_t>(n.a)].dice;
  // Handled apart because a negation's `b` is 0, which would otherwise be followed to node 0.
  if (n.op == TypedOp::negate) return subtree_has_dice(r, n.a);
  return subtree_has_dice(r, n.a) || subtree_has_dice(r, n.b);
}

bool Reader::constant_zero(int node) const {
  if (subtree_has_dice(r, node)) return false;
  std::vector<std::int64_t> values;
  // Dice terms put in their unused constant, 0, just to keep the indices aligned; a subtree
  // without dice never reads them. If evaluate() fails on the divisor, the answer is false and the
  // failure shows up when rolling.
  for (const TypedTerm& t : r.terms) values.push_back(t.constant);
  std::int64_t v = 0;
  std::string why;
  return evaluate(r, node, values, v, why) && v == 0;
}

// Which terms are taken off the total and which numbers multiply or divide,
// for how the line shows them.
void mark_signs(TypedRoll& r, int node, bool minus, char joined, bool negated = false) {
  const TypedNode& n = r.nodes[static_cast<std::size_t>(node)];
  switch (n.op) {
    case TypedOp::term: {
      TypedTerm& t = r.terms[static_cast<std::size_t>(n.a)];
      t.minus = minus;
      t.joined = joined;
      t.negated = negated;
      return;
    }
    case TypedOp::negate:
      mark_signs(r, n.a, !minus, joined, true);
      return;
    case TypedOp::add:
    case TypedOp::subtract:
      mark_signs(r, n.a, minus, joined);
      // Each subtraction flips the sign it was handed, through parentheses too: "5-(2-3)" shows
      // its numbers as +5, -2 and +3. The right side starts a new '+' link, while the left one
      // keeps the link of the whole sum.
      mark_signs(r, n.b, n.op == TypedOp::subtract ? !minus : minus, '+');
      return;
    default:
      mark_signs(r, n.a, minus, joined);
      mark_signs(r, n.b, minus, n.op == TypedOp::multiply ? '*' : '/');
      return;
  }
}

// One die of a term as it is rolled and marked.
struct Die {
  int first = 0;    // as it first fell
  // Rerolls and explosions test this value and the natural 20s to 1s are read from it, so a
  // minimum or maximum does not affect them.
  int face = 0;     // after rerolls
  // Keeps, drops, success counts and the plain total go by this value. A reroll sets it anew,
  // which undoes an earlier minimum or maximum.
  int counted = 0;  // after a minimum or maximum
  bool rerolled = false, exploded = false, dropped = false;
  int verdict = 0;  // 1 a success, -1 a failure
};

void say_die(std::string& out, const Die& d, bool minus) {
  const auto put = [&out, minus](int v) { out += std::to_string(minus ? -v : v); };
  // A 1 rerolled to 2 and raised by "mi3" reads "1 → 2 → 3". Of several rerolls only the last face
  // is shown.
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

  // Applies the steps strictly in the order written, so dice added by an explosion miss the steps
  // before it. The object serves term after term: the dice start afresh here, while the count of
  // added dice in `out_` runs on over the whole roll.
  std::int64_t roll(const TypedTerm& t, std::string& said) {
    t_ = &t;
    dice_.assign(static_cast<std::size_t>(t.count), Die{});
    sorted_ = false;
    for (Die& d : dice_) d.first = d.face = d.counted = one();
    bool counting = false;
    for (const TypedStep& st : t.steps) {
      // Any step but a keep, a drop or a count may change a value.
      if (st.kind != TypedStepKind::successes && st.kind != TypedStepKind::failures &&
          st.kind > TypedStepKind::drop_low)
        sorted_ = false;
      switch (st.kind) {
        case TypedStepKind::keep_high:
        case TypedStepKind::keep_low:
        case TypedStepKind::drop_high:
        case TypedStepKind::drop_low:
          keep_or_drop(st);
          break;
        case TypedStepKind::reroll:
        case TypedStepKind::reroll_once:
          for (Die& d : dice_) {
            if (d.dropped) continue;
            // "ro" leaves after one new face even if that meets the condition again. When the
            // allowance is used up, the die keeps the face it shows.
            for (int tries = 0; st.when.meets(d.face); ++tries) {
              if (st.kind == TypedStepKind::reroll_once && tries == 1) break;
              if (!budget()) break;
              d.face = d.counted = one();
              d.rerolled = true;
            }
          }
          break;
        case TypedStepKind::explode: {
          int extra = 0;
          // The new dice are looked at too: an explosion may explode again.
          for (std::size_t k = 0; k < dice_.size(); ++k) {
            // A die that has exploded is passed over, so a second explode step cannot use it
            // again. Indexing is needed because push_back may move the dice.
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
          break;
        }
        case TypedStepKind::minimum:
        case TypedStepKind::maximum:
          for (Die& d : dice_) {
            if (d.dropped) continue;
            if (st.kind == TypedStepKind::minimum && d.counted < st.n) d.counted = st.n;
            if (st.kind == TypedStepKind::maximum && d.counted > st.n) d.counted = st.n;
          }
          break;
        case TypedStepKind::successes:
        case TypedStepKind::failures:
          // The first verdict stands, so a success is never turned into a failure. With
          // "3d6>=5f1", faces 6, 5 and 1 give 1 + 1 - 1 = 1.
          counting = true;
          for (Die& d : dice_)
            if (!d.dropped && d.verdict == 0 && st.when.meets(d.counted))
              d.verdict = st.kind == TypedStepKind::successes ? 1 : -1;
          break;
      }
    }
    std::int64_t value = 0;
    for (const Die& d : dice_) {
      if (d.dropped) continue;
      value += counting ? d.verdict : d.counted;
      if (t.faces == 20 && !t.fate) {
        out_.twenties += d.face == 20;
        out_.nineteens += d.face == 19;
        out_.eighteens += d.face == 18;
        out_.ones += d.face == 1;
      }
    }
    say(said);
    return value;  // the tree takes it off when it is taken off
  }

 private:
  int one() { return t_->fate ? random_.range(-1, 1) : random_.range(1, t_->faces); }
  // One more die for a reroll or an explosion, while the roll allows them.
  bool budget() {
    // The allowance is shared by all terms, so an early term can leave none for later ones.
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
    // The index is stored reversed so that, among equal values, the die rolled first gets the
    // larger key. A 6 at index 0 gives 6 * 4096 + 4095 = 28671, a 6 at index 2 gives 28669. Values
    // stay within a million, so a double holds the keys exactly.
    keys_.clear();
    for (std::size_t k = 0; k < dice_.size(); ++k)
      keys_.push_back(static_cast<double>(dice_[k].counted) * index_room +
                      static_cast<double>(index_room - 1 - static_cast<std::int64_t>(k)));
    sort_largest_first(keys_);
    order_.clear();
    for (double key : keys_) {
      // The remainder of a negative key is negative or 0. A Fate -1 at index 0 has key -4096 +
      // 4095 = -1; adding 4096 gives 4095, which leads back to index 0.
      std::int64_t low = static_cast<std::int64_t>(key) % index_room;
      if (low < 0) low += index_room;
      order_.push_back(static_cast<std::size_t>(index_room - 1 - low));
    }
    sorted_ = true;
    return order_;
  }
  std::vector<std::size_t> live_largest_first(bool dropped) {
    // Filters the shared order into a copy, so keep_or_drop can mark dice while walking it.
    // Marking a die dropped changes no value and leaves the cached order valid.
    std::vector<std::size_t> these;
    for (std::size_t k : largest_first())
      if (dice_[k].dropped == dropped) these.push_back(k);
    return these;
  }

  void keep_or_drop(const TypedStep& st) {
    const std::vector<std::size_t> order = live_largest_first(false);
    const std::size_t live = order.size();
    // Earlier drops may leave fewer dice than K: in "4d6kh2dl3" two are left, so both go. The cap
    // also keeps `live - k` from wrapping below zero.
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
      // `listed` runs on over both passes, so dropped dice get only the places the kept ones
      // leave.
      for (std::size_t k = 0; k < these.size() && listed < typed_shown_dice; ++k, ++listed) {
        if (listed > 0) said += ", ";
        if (pass == 1 && k == 0) said += "dropped ";
        say_die(said, dice_[these[k]], t_->minus);
      }
    }
    if (listed < all) said += ", \u2026 and " + std::to_string(all - listed) + " more";
    if (stopped_term_) said += ", explosions stopped at 100 more dice";
    // Cleared for the next term, which uses the same object.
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

}  // namespace

bool TypedCondition::meets(int face) const {
  switch (compare) {
    case TypedCompare::equal:
      return face == n;
    case TypedCompare::less:
      return face < n;
    case TypedCompare::greater:
      return face > n;
    case TypedCompare::at_most:
      return face <= n;
    default:
      return face >= n;
  }
}

// Faces are consecutive, so testing one end is enough for an inequality; "equal" holds for all
// only when there is a single face, as with "d1!".
bool TypedCondition::meets_all(int lo, int hi) const {
  switch (compare) {
    case TypedCompare::equal:
      return lo == n && hi == n;
    case TypedCompare::less:
      return hi < n;
    case TypedCompare::greater:
      return lo > n;
    case TypedCompare::at_most:
      return hi <= n;
    default:
      return lo >= n;
  }
}

TypedRoll parse_typed_roll(std::string_view text) {
  TypedRoll r;
  if (count_code_points(text) > static_cast<std::size_t>(typed_max_chars)) {
    r.error = "longer than 200 characters";
    return r;
  }
  Reader rd{text, 0, {}, r};
  rd.skip_blanks();
  if (rd.at_end()) {
    r.error = "nothing to roll";
    return r;
  }
  if (rd.sum(r.root, 0)) {
    rd.skip_blanks();
    if (!rd.at_end()) rd.unexpected();
  }
  if (!rd.error.empty()) {
    // A fresh object is returned so that no half-built terms or nodes go out with the error.
    TypedRoll refused;
    refused.error = std::move(rd.error);
    return refused;
  }
  mark_signs(r, r.root, false, '+');
  // Walks the text again with the same reader, so "2D6 + 3" is kept as "2d6+3".
  for (rd.i = 0; !rd.at_end(); ++rd.i)
    if (!rd.blank()) r.text += rd.peek();  // all ASCII by now
  return r;
}

TypedResult roll_typed(const TypedRoll& roll, Random& random) {
  TypedResult out;
  // A default TypedRoll has no error but no nodes either, so its root would point at nothing.
  if (!roll.ok() || roll.nodes.empty()) {
    out.has_total = false;
    return out;
  }
  std::string said;
  bool stopped_all = false;
  TermRoller dice(random, out, stopped_all);
  // The terms in the order written, then the tree over their values.
  std::vector<std::int64_t> values;
  for (const TypedTerm& t : roll.terms) {
    // Works as a separator test because each term says something, a term of zero dice being "no
    // dice".
    if (!said.empty()) said += "; ";
    if (t.dice) {
      values.push_back(dice.roll(t, said));
      continue;
    }
    // After '*' or '/' the sign shows only if the number has its own minus: "2*-3" reads "+2;
    // *-3".
    if (t.joined == '+') {
      said += t.minus ? '-' : '+';
    } else {
      said += t.joined;
      if (t.negated) said += '-';
    }
    said += std::to_string(t.constant);
    values.push_back(t.constant);
  }
  std::string why;
  out.has_total = evaluate(roll, roll.root, values, out.total, why);
  // A sum beyond the bound is stored before it is refused, so the leftover is cleared.
  if (!out.has_total) out.total = 0;
  out.line = roll.text;
  out.line += ": ";
  out.line += out.has_total ? std::to_string(out.total) : std::string("no total");
  out.line += " (";
  out.line += said;
  out.line += ')';
  if (stopped_all) out.line += ", rerolls and explosions stopped at 1000 more dice";
  if (!out.has_total) out.line += ", " + why;
  return out;
}

std::string typed_roll(Game& g, std::string_view text) {
  const TypedRoll r = parse_typed_roll(text);
  if (!r.ok()) {
    g.set_notice(std::string(not_a_roll) + r.error, false, true);
    return r.error;
  }
  // The error of the last try is mended.
  if (g.notice().is_error && g.notice().text.starts_with(not_a_roll)) g.clear_notice();
  const TypedResult res = roll_typed(r, g.random());
  // Remembers the text without blanks and in lower case, so spellings that differ only in those
  // are remembered alike. A roll that ends without a total gets here too and still returns "".
  g.table_rules().remember_typed(r.text);
  // A typed roll is an attack's: the profile's critical range counts.
  g.result(res.line, attack_call(res.twenties, res.nineteens, res.eighteens, res.ones,
                                 critical_range(g.state())));
  return {};
}

}  // namespace rollbook
