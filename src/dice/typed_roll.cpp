#include "dice/typed_roll.hpp"

#include <algorithm>
#include <functional>

#include "draw/utf8.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

constexpr std::string_view not_a_roll = "Not a roll: ";

bool blank(char32_t c) { return c == U' ' || c == U'\t'; }
bool digit(char32_t c) { return c >= U'0' && c <= U'9'; }
char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// A recursive-descent reader over the code points; the first error stands.
struct Reader {
  std::u32string s;
  std::size_t i = 0;
  std::string error;

  bool at_end() const { return i >= s.size(); }
  char32_t peek() const { return at_end() ? 0 : lower(s[i]); }
  void skip_blanks() {
    while (!at_end() && blank(s[i])) ++i;
  }
  bool fail(std::string what, std::size_t at) {
    error = std::move(what) + " at " + std::to_string(at + 1);
    return false;
  }
  bool unexpected() {
    if (at_end()) return fail("unexpected end", i);
    const char32_t c = s[i];
    // Controls and undecodable bytes have no face to quote.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xfffd) return fail("unexpected character", i);
    std::string quoted = "unexpected '";
    append_utf8(quoted, c);
    return fail(quoted + "'", i);
  }
  // Digits at i. The value stops growing past any bound, so it never overflows.
  bool number(int& value) {
    if (at_end() || !digit(s[i])) return unexpected();
    int v = 0;
    for (; !at_end() && digit(s[i]); ++i)
      v = std::min(v * 10 + static_cast<int>(s[i] - U'0'), 99999999);
    std::size_t j = i;
    while (j < s.size() && blank(s[j])) ++j;
    if (j > i && j < s.size() && digit(s[j])) return fail("blank inside a number", i);
    value = v;
    return true;
  }
  bool term(TypedTerm& t) {
    const std::size_t start = i;
    int n = 1;
    const bool counted = digit(peek());
    if (counted) {
      if (!number(n)) return false;
      skip_blanks();
    }
    if (peek() != U'd') {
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
    if (peek() != U'k') return true;
    ++i;
    if (peek() != U'h' && peek() != U'l') return unexpected();
    t.keep_low = peek() == U'l';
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
  rd.s = decode_utf8(text);
  if (rd.s.size() > static_cast<std::size_t>(typed_max_chars)) {
    r.error = "longer than 100 characters";
    return r;
  }
  rd.skip_blanks();
  if (rd.at_end()) {
    r.error = "nothing to roll";
    return r;
  }
  bool minus = rd.peek() == U'-';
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
    if (rd.peek() != U'+' && rd.peek() != U'-') {
      rd.unexpected();
      break;
    }
    minus = rd.peek() == U'-';
    ++rd.i;
    rd.skip_blanks();
  }
  if (!rd.error.empty()) {
    r.terms.clear();
    r.error = rd.error;
    return r;
  }
  for (char32_t c : rd.s)
    if (!blank(c)) r.text += static_cast<char>(lower(c));  // all ASCII by now
  return r;
}

TypedResult roll_typed(const TypedRoll& roll, Random& random) {
  TypedResult out;
  std::string said;
  std::vector<int> v;
  for (const TypedTerm& t : roll.terms) {
    if (!said.empty()) said += "; ";
    const std::string sign = t.minus ? "-" : "";
    if (t.count == 0) {
      out.total += t.minus ? -t.constant : t.constant;
      said += (t.minus ? "-" : "+") + std::to_string(t.constant);
      continue;
    }
    v.resize(static_cast<std::size_t>(t.count));
    for (int& x : v) x = random.range(1, t.faces);
    std::sort(v.begin(), v.end(), std::greater<>());
    // Largest first, so the kept dice are the first K, or the last K.
    const auto from = static_cast<std::size_t>(t.keep_low ? t.count - t.keep : 0);
    const auto to = from + static_cast<std::size_t>(t.keep);
    std::string kept, dropped;
    for (std::size_t d = 0; d < v.size(); ++d) {
      const bool keeps = from <= d && d < to;
      std::string& list = keeps ? kept : dropped;
      if (!list.empty()) list += ", ";
      list += sign + std::to_string(v[d]);
      if (!keeps) continue;
      out.total += t.minus ? -v[d] : v[d];
      if (t.faces == 20) out.twenties += v[d] == 20, out.ones += v[d] == 1;
    }
    said += kept;
    if (!dropped.empty()) said += ", dropped " + dropped;
  }
  out.line = roll.text + ": " + std::to_string(out.total) + " (" + said + ")";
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
