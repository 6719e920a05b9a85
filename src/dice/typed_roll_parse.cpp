// The reader of the notation: text to a tree of sums, products, unary
// minus and parentheses over terms, every bound checked as it reads.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dice/typed_roll.hpp"
#include "dice/typed_roll_tree.hpp"
#include "draw/utf8.hpp"

namespace rollbook {

namespace {

// The names a roll may read from the sheet, in the order of sheet_value.
constexpr std::string_view sheet_names[] = {"str", "dex", "con",  "int",
                                            "wis", "cha", "prof", "spell"};

std::optional<int> sheet_value(const SheetNumbers& n, std::size_t k) {
  const int values[] = {n.str, n.dex, n.con, n.intel, n.wis, n.cha, n.prof};
  if (k < std::size(values)) return values[k];
  return n.spell;
}

// A reader over the bytes, one token at a time, building the tree as it
// goes; anything not ASCII is never part of a roll. The first error stands.
struct Reader {
  std::string_view s;
  std::size_t i = 0;
  std::string error;
  TypedRoll& r;
  int dice_written = 0;
  std::size_t error_at = 0;
  int repeats = 1;
  const SheetNumbers* sheet = nullptr;

  // "more than 50 terms", over all the rolls when there are several.
  std::string over_all(std::string bound) const {
    if (repeats > 1) bound += " in " + std::to_string(repeats) + " rolls";
    return bound;
  }
  // A leading count, blanks, then what starts a roll other than dice ("6
  // 4d6kh3", "3 (1d8+2)"): "6 d6" stays six dice, as blanks are ignored.
  bool leading_repeats() {
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t end = i;
    while (end < s.size() && is_digit(s[end])) ++end;
    std::size_t next = end;
    while (next < s.size() && is_blank(s[next])) ++next;
    if (end == i || next == end || next == s.size()) return true;
    if (!is_digit(s[next]) && s[next] != '(' && s[next] != '@') return true;
    int n = 0;
    for (std::size_t k = i; k < end; ++k) n = std::min(n * 10 + (s[k] - '0'), 99999999);
    if (n < typed_min_repeats || n > typed_max_repeats) return fail("repeats must be 2 to 20", i);
    repeats = n;
    i = next;
    return true;
  }

  bool at_end() const { return i >= s.size(); }
  static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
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
    error_at = at;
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
    std::size_t j = i;
    while (j < s.size() && is_blank(s[j])) ++j;
    if (j < s.size() && more.find(lower(s[j])) != std::string_view::npos) return !unexpected();
    return false;
  }
  // Digits at i. The value stops growing past any bound, so it never overflows.
  bool number(int& value) {
    if (!digit()) return unexpected();
    int v = 0;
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

  // Which counts a term has had: each at most once, the failures after the
  // successes.
  struct Counting {
    bool successes = false, failures = false;
  };
  enum class Read : std::uint8_t { step, none, error };
  static Read read(bool ok) { return ok ? Read::step : Read::error; }

  // The operators after a dice term's faces, in the order written.
  bool steps(TypedTerm& t) {
    Counting c;
    for (;;) {
      skip_blanks();
      const std::size_t at = i;
      TypedStep st;
      const Read got = step(t, st, c);
      if (got == Read::error) return false;
      if (got == Read::none) return true;
      if (t.steps.size() == static_cast<std::size_t>(typed_max_steps))
        return fail("more than 8 operators", at);
      t.steps.push_back(st);
    }
  }
  // One operator at i, or none there (i left where it is).
  Read step(const TypedTerm& t, TypedStep& st, Counting& c) {
    switch (peek()) {
      case 'k':
      case 'd':
        return read(keep_or_drop(t, st));
      case 'r':
        return read(reroll(t, st));
      case '!':
      case 'e':
        return read(explode(t, st));
      case 'm':
        return read(limit(st));
      case '<':
      case '>':
      case '=':
        if (c.successes) return read(unexpected());
        c.successes = true;
        st.kind = TypedStepKind::successes;
        return read(condition(st.when));
      case 'f':
        if (!c.successes || c.failures) return read(unexpected());
        c.failures = true;
        ++i;
        st.kind = TypedStepKind::failures;
        return read(condition(st.when));
      default:
        return Read::none;
    }
  }
  // khK, kK, klK, dhK, dlK, dK.
  bool keep_or_drop(const TypedTerm& t, TypedStep& st) {
    const bool keep = peek() == 'k';
    ++i;
    if (split("hl")) return false;
    const bool high = peek() == 'h' || (peek() != 'l' && keep);
    if (peek() == 'h' || peek() == 'l') ++i;
    st.kind = keep ? (high ? TypedStepKind::keep_high : TypedStepKind::keep_low)
                   : (high ? TypedStepKind::drop_high : TypedStepKind::drop_low);
    return bounded(st.n, 0, t.count, keep ? "keep" : "drop");
  }
  // rX, rrX, roX.
  bool reroll(const TypedTerm& t, TypedStep& st) {
    const std::size_t at = i;
    ++i;
    if (split("ro")) return false;
    st.kind = peek() == 'o' ? TypedStepKind::reroll_once : TypedStepKind::reroll;
    if (peek() == 'o' || peek() == 'r') ++i;
    if (!condition(st.when)) return false;
    if (st.kind == TypedStepKind::reroll && st.when.meets_all(t.lowest(), t.highest()))
      return fail("every face would be rerolled", at);
    return true;
  }
  // !, e, !X, eX: the highest face explodes unless a condition is written.
  bool explode(const TypedTerm& t, TypedStep& st) {
    const std::size_t at = i;
    ++i;
    st.kind = TypedStepKind::explode;
    st.when.n = t.highest();
    skip_blanks();
    if (starts_condition() && !condition(st.when)) return false;
    if (st.when.meets_all(t.lowest(), t.highest())) return fail("every face would explode", at);
    return true;
  }
  // miN, maN.
  bool limit(TypedStep& st) {
    ++i;
    if (split("ia")) return false;
    if (peek() != 'i' && peek() != 'a') return unexpected();
    st.kind = peek() == 'i' ? TypedStepKind::minimum : TypedStepKind::maximum;
    ++i;
    return bounded(st.n, 0, typed_max_constant, "a number");
  }

  int add_node(TypedOp op, int a, int b, std::size_t at = 0) {
    TypedNode n;
    n.op = op;
    n.a = a;
    n.b = b;
    n.at = op == TypedOp::divide ? place(at) : 0;
    r.nodes.push_back(n);
    return static_cast<int>(r.nodes.size()) - 1;
  }

  // @str and the like: the sheet's number of the moment, as a constant.
  bool sheet_term(TypedTerm& t) {
    const std::size_t at = i;
    ++i;
    std::string name;
    for (; peek() >= 'a' && peek() <= 'z'; ++i) name += peek();
    if (name.empty()) return unexpected();
    const std::string quoted = "'@" + name + "'";
    const auto known = std::find(std::begin(sheet_names), std::end(sheet_names), name);
    if (known == std::end(sheet_names)) return fail("unknown name " + quoted, at);
    if (!sheet) return fail("no sheet to read " + quoted + " from", at);
    const std::optional<int> v =
        sheet_value(*sheet, static_cast<std::size_t>(known - std::begin(sheet_names)));
    if (!v) return fail("Set a spellcasting ability for @spell", at);
    if (*v > typed_max_constant || *v < -typed_max_constant)
      return fail(quoted + " must be -1000000 to 1000000", at);
    t.constant = *v;
    t.sheet = *known;
    return true;
  }

  // A number, or dice: NdS, dS, d%, NdF, then their operators; or a
  // sheet's name.
  bool term(int& node) {
    const std::size_t start = i;
    if ((static_cast<int>(r.terms.size()) + 1) * repeats > typed_max_terms)
      return fail(over_all("more than 50 terms"), start);
    TypedTerm t;
    if (!(peek() == '@' ? sheet_term(t) : number_or_dice(t))) return false;
    r.terms.push_back(std::move(t));
    node = add_node(TypedOp::term, static_cast<int>(r.terms.size()) - 1, 0);
    return true;
  }
  bool number_or_dice(TypedTerm& t) {
    const std::size_t start = i;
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
      return true;
    }
    if (n > typed_max_dice) return fail("dice must be 0 to 1000", start);
    dice_written += n;
    if (dice_written * repeats > typed_max_dice)
      return fail(over_all("more than 1000 dice"), start);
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
    return steps(t);
  }

  bool primary(int& node, int depth) {
    if (peek() != '(') return term(node);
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
      node = add_node(op == '*' ? TypedOp::multiply : TypedOp::divide, node, b, at);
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

bool Reader::constant_zero(int node) const {
  if (subtree_has_dice(r, node)) return false;
  std::vector<std::int64_t> values;
  for (const TypedTerm& t : r.terms) values.push_back(t.constant);
  std::int64_t v = 0;
  std::string why;
  return evaluate_typed(r, node, values, v, why) && v == 0;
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
      mark_signs(r, n.b, n.op == TypedOp::subtract ? !minus : minus, '+');
      return;
    default:
      mark_signs(r, n.a, minus, joined);
      mark_signs(r, n.b, minus, n.op == TypedOp::multiply ? '*' : '/');
      return;
  }
}

// A word after a blank at or before where the reading stopped: letters a
// player means as a label, not an operator's letters ("kh", "ro").
bool word_before(std::string_view s, std::size_t stop) {
  static constexpr std::string_view operators[] = {"kh", "kl", "dh", "dl", "rr", "ro", "mi", "ma"};
  const auto letter = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (Reader::lower(c) >= 'a' && Reader::lower(c) <= 'z');
  };
  for (std::size_t at = 1; at < s.size() && at <= stop; ++at) {
    if (!Reader::is_blank(s[at - 1]) || !letter(s[at])) continue;
    std::size_t end = at;
    while (end < s.size() && letter(s[end])) ++end;
    std::string word;
    for (std::size_t k = at; k < end; ++k) word += Reader::lower(s[k]);
    if (count_code_points(word) < 2) continue;
    if (std::find(std::begin(operators), std::end(operators), word) == std::end(operators))
      return true;
  }
  return false;
}

// A label on one line: controls and line breaks as blanks, blanks at the
// ends trimmed, undecodable bytes as U+FFFD.
std::string one_line(std::string_view raw) {
  std::u32string cps = decode_utf8(raw);
  for (char32_t& c : cps)
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) c = ' ';
  const auto first = cps.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  return encode_utf8(
      std::u32string_view(cps).substr(first, cps.find_last_not_of(U' ') - first + 1));
}

// The notation before the label, read into `r`; the first error stands.
void read_roll(std::string_view text, const SheetNumbers* sheet, TypedRoll& r) {
  Reader rd{text, 0, {}, r};
  rd.sheet = sheet;
  rd.skip_blanks();
  if (rd.at_end()) {
    r.error = "nothing to roll";
    return;
  }
  if (rd.leading_repeats() && rd.sum(r.root, 0)) {
    rd.skip_blanks();
    if (!rd.at_end()) rd.unexpected();
  }
  if (!rd.error.empty()) {
    if (word_before(text, rd.error_at)) rd.error += "; put # before a label";
    r = TypedRoll{};
    r.error = std::move(rd.error);
    return;
  }
  mark_signs(r, r.root, false, '+');
  r.repeats = rd.repeats;
  rd.i = 0;
  rd.skip_blanks();
  if (r.repeats > 1) rd.leading_repeats();  // the count is no part of the text
  for (; !rd.at_end(); ++rd.i)
    if (!rd.blank()) r.text += rd.peek();  // all ASCII by now
}

}  // namespace

namespace {

TypedRoll parse_with(std::string_view text, const SheetNumbers* sheet) {
  TypedRoll r;
  const std::size_t hash = std::min(text.find('#'), text.size());
  const std::string_view roll = text.substr(0, hash);
  const std::size_t roll_chars = count_code_points(roll);
  if (roll_chars > static_cast<std::size_t>(typed_max_chars)) {
    r.error = "longer than 200 characters";
    return r;
  }
  // The label's bound counts from its first character to its last.
  std::string_view label = text.substr(std::min(hash + 1, text.size()));
  const std::size_t lead = std::min(label.find_first_not_of(" \t"), label.size());
  label = label.substr(lead, label.find_last_not_of(" \t") + 1 - lead);
  if (count_code_points(label) > static_cast<std::size_t>(typed_max_label_chars)) {
    r.error = "a label is at most 1000 characters at " +
              std::to_string(roll_chars + 2 + lead + typed_max_label_chars);
    return r;
  }
  read_roll(roll, sheet, r);
  if (r.ok()) r.label = one_line(label);
  return r;
}

}  // namespace

TypedRoll parse_typed_roll(std::string_view text) { return parse_with(text, nullptr); }

TypedRoll parse_typed_roll(std::string_view text, const SheetNumbers& sheet) {
  return parse_with(text, &sheet);
}

std::string typed_again(const TypedRoll& roll) {
  std::string again = roll.repeats > 1 ? std::to_string(roll.repeats) + " " : std::string();
  again += roll.text;
  if (!roll.label.empty()) again += " # " + roll.label;
  return again;
}

}  // namespace rollbook
