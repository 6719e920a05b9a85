#include "dice/typed_roll.hpp"

#include <algorithm>

#include "draw/utf8.hpp"
#include "shell/game.hpp"
#include "shell/largest_first.hpp"

namespace rollbook {

namespace {

constexpr std::string_view not_a_roll = "Not a roll: ";

// A reader over the bytes, one token at a time; anything not ASCII is never
// part of a roll. The first error stands.
struct Reader {
  std::string_view s;
  std::size_t i = 0;
  std::string error;

  bool at_end() const { return i >= s.size(); }
  char peek() const {
    const char c = at_end() ? '\0' : s[i];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  bool blank() const { return peek() == ' ' || peek() == '\t'; }
  bool digit() const { return peek() >= '0' && peek() <= '9'; }
  void skip_blanks() {
    while (blank()) ++i;
  }
  // Where a byte is, in characters from 1.
  bool fail(std::string what, std::size_t at) {
    error = std::move(what);
    error += " at ";
    error += std::to_string(static_cast<int>(count_code_points(s.substr(0, at))) + 1);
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
  bool term(TypedTerm& t) {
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
    if (n < 1 || n > typed_max_dice) return fail("dice must be 1 to 100", start);
    ++i;
    skip_blanks();
    const std::size_t faces_at = i;
    int f = 0;
    if (!number(f)) return false;
    if (f < 1 || f > typed_max_faces) return fail("faces must be 1 to 1000", faces_at);
    t.count = t.keep = n;
    t.faces = f;
    skip_blanks();
    if (peek() != 'k') return true;
    ++i;
    if (peek() != 'h' && peek() != 'l') return unexpected();
    t.keep_low = peek() == 'l';
    ++i;
    skip_blanks();
    const std::size_t keep_at = i;
    int k = 0;
    if (!number(k)) return false;
    if (k < 1 || k > n) return fail("keep must be 1 to " + std::to_string(n), keep_at);
    t.keep = k;
    return true;
  }
};

}  // namespace

TypedRoll parse_typed_roll(std::string_view text) {
  TypedRoll r;
  Reader rd;
  rd.s = text;
  if (count_code_points(text) > static_cast<std::size_t>(typed_max_chars)) {
    r.error = "longer than 100 characters";
    return r;
  }
  rd.skip_blanks();
  if (rd.at_end()) {
    r.error = "nothing to roll";
    return r;
  }
  bool minus = rd.peek() == '-';
  if (minus) ++rd.i, rd.skip_blanks();
  for (;;) {
    if (r.terms.size() == static_cast<std::size_t>(typed_max_terms)) {
      rd.fail("more than 20 terms", rd.i);
      break;
    }
    TypedTerm t;
    t.minus = minus;
    if (!rd.term(t)) break;
    r.terms.push_back(t);
    rd.skip_blanks();
    if (rd.at_end()) break;
    if (rd.peek() != '+' && rd.peek() != '-') {
      rd.unexpected();
      break;
    }
    minus = rd.peek() == '-';
    ++rd.i;
    rd.skip_blanks();
  }
  if (!rd.error.empty()) {
    r.terms.clear();
    r.error = rd.error;
    return r;
  }
  for (rd.i = 0; !rd.at_end(); ++rd.i)
    if (!rd.blank()) r.text += rd.peek();  // all ASCII by now
  return r;
}

TypedResult roll_typed(const TypedRoll& roll, Random& random) {
  TypedResult out;
  std::string said;
  for (const TypedTerm& t : roll.terms) {
    if (!said.empty()) said += "; ";
    const char* sign = t.minus ? "-" : "";
    if (t.count == 0) {
      out.total += t.minus ? -t.constant : t.constant;
      said += t.minus ? '-' : '+';
      said += std::to_string(t.constant);
      continue;
    }
    // Kept as doubles, as the other rolls' values are: one sort in the code.
    std::vector<double> v(static_cast<std::size_t>(t.count));
    for (double& x : v) x = random.range(1, t.faces);
    sort_largest_first(v);
    // Largest first, so the kept dice are the first K, or the last K; the
    // kept are said first, then the dropped.
    const int from = t.keep_low ? t.count - t.keep : 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int d = 0; d < t.count; ++d) {
        const bool keeps = from <= d && d < from + t.keep;
        if (keeps != (pass == 0)) continue;
        const int x = static_cast<int>(v[static_cast<std::size_t>(d)]);
        if (pass == 1 && d == (from == 0 ? t.keep : 0)) {
          said += ", dropped ";
        } else if (d != from) {
          said += ", ";
        }
        said += sign;
        said += std::to_string(x);
        if (!keeps) continue;
        out.total += t.minus ? -x : x;
        if (t.faces == 20) out.twenties += x == 20, out.ones += x == 1;
      }
    }
  }
  out.line = roll.text;
  out.line += ": ";
  out.line += std::to_string(out.total);
  out.line += " (";
  out.line += said;
  out.line += ')';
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
  g.table_rules().remember_typed(r.text);
  g.result(res.line, natural_call(res.twenties, res.ones));
  return {};
}

}  // namespace rollbook
