// The typed roll's properties over generated expressions: totals within
// what the tree allows, the dice asked for, each die's verdict as the
// notation defines it, dropped dice never counted, and a refused text that
// rolls nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dice/typed_roll.hpp"
#include "front/headless/headless.hpp"
#include "support/typed_bounds.hpp"
#include "support/typed_model.hpp"

namespace rollbook {
namespace {

using headless::Harness;
// A generator of rolls in the notation, from a fixed seed: numbers and
// dice with up to three operators, joined by the four operations, some in
// parentheses, some negated.
class Expressions {
 public:
  explicit Expressions(unsigned seed) : rng_(seed) {}

  std::string next() {
    terms_ = 0;
    return sum(0);
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  std::string sum(int depth) {
    std::string s = product(depth);
    for (int n = pick(0, 2); n > 0; --n) {
      const bool minus = pick(0, 1) == 1;
      std::string p = product(depth);
      if (minus && p[0] == '-') p = "(" + p + ")";  // never "--"
      s += (minus ? "-" : "+") + p;
    }
    return s;
  }
  std::string product(int depth) {
    std::string s = unary(depth);
    if (pick(0, 3) == 0) s += "*" + unary(depth);
    if (pick(0, 5) == 0) s += "/" + std::to_string(pick(1, 9));
    return s;
  }
  std::string unary(int depth) { return (pick(0, 4) == 0 ? "-" : "") + primary(depth); }
  std::string primary(int depth) {
    if (depth < 3 && pick(0, 5) == 0) return "(" + sum(depth + 1) + ")";
    ++terms_;
    if (pick(0, 2) == 0) return std::to_string(pick(0, 20));
    return dice();
  }
  std::string condition(int faces) {
    static const char* const compares[] = {"", "=", "<", ">", "<=", ">="};
    const int c = pick(0, 5);
    // Never a condition every face meets: one face always fails it.
    int n = pick(1, faces);
    if (c == 2) n = pick(1, faces);      // < n: face n fails
    if (c == 3) n = pick(1, faces - 1);  // > n: face 1 fails
    if (c == 4) n = pick(1, faces - 1);  // <= n: the highest fails
    if (c == 5) n = pick(2, faces);      // >= n: face 1 fails
    return compares[c] + std::to_string(n);
  }
  std::string dice() {
    const int count = pick(0, 12);
    const int faces = pick(2, 20);
    std::string s = std::to_string(count) + "d" + std::to_string(faces);
    for (int n = pick(0, 3); n > 0; --n) {
      switch (pick(0, 8)) {
        case 0:
          s += "kh" + std::to_string(pick(0, count));
          break;
        case 1:
          s += "kl" + std::to_string(pick(0, count));
          break;
        case 2:
          s += "dh" + std::to_string(pick(0, count));
          break;
        case 3:
          s += "d" + std::to_string(pick(0, count));
          break;
        case 4:
          s += (pick(0, 1) ? "r" : "ro") + condition(faces);
          break;
        case 5:
          if (pick(0, 1) == 0) {
            s += "e" + condition(faces);
          } else {
            s += "!";
            n = 0;  // what follows a bare "!" would be its condition
          }
          break;
        case 6:
          s += "mi" + std::to_string(pick(0, 25));
          break;
        case 7:
          s += "ma" + std::to_string(pick(0, 25));
          break;
        default:
          s += ">=" + std::to_string(pick(1, faces)) + (pick(0, 1) ? "f1" : "");
          n = 0;  // a count ends the term here
          break;
      }
    }
    return s;
  }

  std::mt19937 rng_;
  int terms_ = 0;
};

// Uniform faces from a fixed seed, every call counted.
struct SeededRandom : Random {
  explicit SeededRandom(unsigned seed) : rng(seed) {}
  void seed_from_clock() override {}
  int range(int lo, int hi) override {
    ++asked;
    const int v = std::uniform_int_distribution<int>(lo, hi)(rng);
    given.push_back(v);
    return v;
  }
  std::mt19937 rng;
  long asked = 0;
  std::vector<int> given;
};

// The line of a roll as the model says it, its ending after the
// parentheses aside: "" with a total, else why there is none.
std::string modelled_line(const TypedRoll& r, const TypedResult& res, const std::string& said) {
  return r.text + ": " + (res.has_total ? std::to_string(res.total) : "no total") + " (" + said +
         ")";
}

TEST(TypedRollProperty, TotalsStayWithinWhatTheExpressionAllowsAndEachDieIsMarkedAsItFell) {
  Expressions gen(2718);
  SeededRandom random(31415);
  int rolled = 0, modelled = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = gen.next();
    const TypedRoll r = parse_typed_roll(text);
    if (!r.ok()) {
      // Only a bound the generator does not keep to: too long, too many.
      EXPECT_TRUE(r.error.starts_with("longer") || r.error.starts_with("more than"))
          << text << ": " << r.error;
      continue;
    }
    const checks::Span allowed = checks::node_span(r, r.root);
    random.asked = 0;
    random.given.clear();
    const TypedResult res = roll_typed(r, random);
    ++rolled;
    EXPECT_EQ(random.asked, checks::dice_written(r) + res.added) << text;
    // Every die, as the notation marks it: kept or dropped, rerolled,
    // raised or lowered, exploded, a success or a failure.
    if (const auto said = checks::TypedModel(random.given).said(r)) {
      ++modelled;
      const std::string want = modelled_line(r, res, *said);
      EXPECT_EQ(res.line.substr(0, want.size()), want) << text;
      const std::string after = res.line.substr(std::min(want.size(), res.line.size()));
      EXPECT_TRUE(res.has_total ? after.empty() : after.starts_with(", division by zero at "))
          << res.line;
    }
    if (!res.has_total) {
      EXPECT_NE(res.line.find("division by zero"), std::string::npos) << res.line;
      continue;
    }
    EXPECT_GE(static_cast<long double>(res.total), allowed.lo) << res.line;
    EXPECT_LE(static_cast<long double>(res.total), allowed.hi) << res.line;
    EXPECT_TRUE(res.line.starts_with(r.text + ": " + std::to_string(res.total) + " (")) << res.line;
  }
  EXPECT_GT(rolled, 2500);
  EXPECT_GT(modelled, 2400) << "only a roll its bounds cut short goes unmodelled";
}

// Keep and drop: the total is the sum of exactly the dice chosen, so a
// dropped die never counts.
TEST(TypedRollProperty, DroppedDiceNeverCount) {
  Expressions gen(1);
  for (int i = 0; i < 2000; ++i) {
    const int count = gen.pick(1, 30), faces = gen.pick(1, 12), k = gen.pick(0, count);
    static const char* const ops[] = {"kh", "kl", "dh", "dl"};
    const int op = gen.pick(0, 3);
    const std::string text =
        std::to_string(count) + "d" + std::to_string(faces) + ops[op] + std::to_string(k);
    SeededRandom random(static_cast<unsigned>(i));
    const TypedResult res = roll_typed(parse_typed_roll(text), random);
    std::vector<int> v = random.given;
    std::sort(v.begin(), v.end(), std::greater<>());
    // The highest K, the lowest K, all but the highest K, all but the lowest K.
    const int from = op == 0 || op == 3 ? 0 : count - k;
    const int kept = op < 2 ? k : count - k;
    const int start = op == 2 ? k : from;
    std::int64_t sum = 0;
    for (int d = start; d < start + kept; ++d) sum += v[static_cast<std::size_t>(d)];
    EXPECT_EQ(res.total, sum) << text << " " << res.line;
  }
}

// Texts broken at a random place: whatever is refused rolls nothing and
// leaves the History as it was.
TEST(TypedRollProperty, ARefusedTextRollsNothing) {
  Expressions gen(99);
  Harness h;
  const std::string junk = "+-*/()dDkKhlrRoe!mia%F<>=f 0x.\t\xc3";
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = gen.next();
    const auto at = static_cast<std::size_t>(gen.pick(0, static_cast<int>(text.size())));
    if (gen.pick(0, 1) == 0 && at < text.size())
      text.erase(at, 1);
    else
      text.insert(at, 1,
                  junk[static_cast<std::size_t>(gen.pick(0, static_cast<int>(junk.size()) - 1))]);
    if (parse_typed_roll(text).ok()) continue;
    ++refused;
    const std::size_t asked = h.random.asked.size();
    const auto history = h.game().history().version();
    EXPECT_NE(typed_roll(h.game(), text), "") << text;
    EXPECT_EQ(h.random.asked.size(), asked) << text;
    EXPECT_EQ(h.game().history().version(), history) << text;
  }
  EXPECT_GT(refused, 500);
}

}  // namespace
}  // namespace rollbook

namespace rollbook {
namespace {

// Whatever a label holds, the roll beside it rolls as it would alone, and
// its line differs only in the head.
TEST(TypedRollProperty, ALabelChangesNoDieAndNoTotal) {
  Expressions gen(4242);
  const std::string junk = "0123456789+-*/()dkh!@str#=<> \t\n\x01\xc3\xa9\xff\xe2\x80\xa8 ";
  int labelled = 0;
  for (int i = 0; i < 1500; ++i) {
    const std::string text = gen.next();
    const TypedRoll base = parse_typed_roll(text);
    if (!base.ok()) continue;
    std::string label;
    for (int n = gen.pick(0, 30); n > 0; --n)
      label += junk[static_cast<std::size_t>(gen.pick(0, static_cast<int>(junk.size()) - 1))];
    const TypedRoll r = parse_typed_roll(text + (gen.pick(0, 1) ? " #" : "#") + label);
    ASSERT_TRUE(r.ok()) << text << " #" << label << ": " << r.error;
    ++labelled;
    SeededRandom a(static_cast<unsigned>(i)), b(static_cast<unsigned>(i));
    const TypedResult alone = roll_typed(base, a), with = roll_typed(r, b);
    EXPECT_EQ(a.given, b.given) << text;
    EXPECT_EQ(alone.total, with.total) << text;
    const std::string head = r.label.empty() ? r.text : r.label;
    EXPECT_EQ(with.line, head + alone.line.substr(base.text.size())) << text;
    EXPECT_EQ(r.label.find_first_of("\n\r\t\x01"), std::string::npos) << r.label;
    // Offered again, it reads as it did.
    const TypedRoll again = parse_typed_roll(typed_again(r));
    EXPECT_EQ(again.text, r.text) << typed_again(r);
    EXPECT_EQ(again.label, r.label) << typed_again(r);
  }
  EXPECT_GT(labelled, 1000);
}

// N rolls ask N times the dice (and the rerolls and explosions they make),
// each total within what the tree allows, and no sum.
TEST(TypedRollProperty, RepeatsRollEachTimeWithinTheBoundsOfAll) {
  Expressions gen(1729);
  int repeated = 0;
  for (int i = 0; i < 1500; ++i) {
    const int n = gen.pick(2, 20);
    const std::string text = std::to_string(n) + " (" + gen.next() + ")";
    const TypedRoll r = parse_typed_roll(text);
    if (!r.ok()) {
      // Only a bound the generator does not keep to: too long, too many.
      EXPECT_TRUE(r.error.starts_with("longer") || r.error.starts_with("more than"))
          << text << ": " << r.error;
      continue;
    }
    ++repeated;
    ASSERT_EQ(r.repeats, n) << text;
    EXPECT_LE(static_cast<int>(r.terms.size()) * n, typed_max_terms) << text;
    EXPECT_LE(checks::dice_written(r) * n, typed_max_dice) << text;
    const checks::Span allowed = checks::node_span(r, r.root);
    SeededRandom random(static_cast<unsigned>(i));
    const TypedResult res = roll_typed(r, random);
    EXPECT_EQ(random.asked, checks::dice_written(r) * n + res.added) << text;
    EXPECT_FALSE(res.has_total) << text;
    ASSERT_EQ(res.each.size(), static_cast<std::size_t>(n)) << text;
    for (const TypedTotal& t : res.each) {
      if (!t.has_total) continue;
      EXPECT_GE(static_cast<long double>(t.total), allowed.lo) << res.line;
      EXPECT_LE(static_cast<long double>(t.total), allowed.hi) << res.line;
    }
    EXPECT_TRUE(res.line.starts_with(r.text + ", " + std::to_string(n) + " times: ")) << res.line;
    const TypedRoll again = parse_typed_roll(typed_again(r));
    EXPECT_EQ(again.repeats, n) << typed_again(r);
    EXPECT_EQ(again.text, r.text) << typed_again(r);
  }
  EXPECT_GT(repeated, 500);
}

// A sheet's name rolls exactly as its number written in its place.
TEST(TypedRollProperty, ASheetNameIsItsNumber) {
  Expressions gen(27);
  int compared = 0;
  for (int i = 0; i < 1500; ++i) {
    SheetNumbers sheet;
    sheet.str = gen.pick(-5, 10), sheet.prof = gen.pick(0, 6), sheet.spell = gen.pick(-3, 15);
    const std::string e = gen.next();
    const auto in = [](int v) { return "(" + std::to_string(v) + ")"; };
    const TypedRoll named = parse_typed_roll(e + "+@str*@prof-@spell", sheet);
    const TypedRoll numbers =
        parse_typed_roll(e + "+" + in(sheet.str) + "*" + in(sheet.prof) + "-" + in(*sheet.spell));
    // The names and the numbers are not as long: a text near the bound may
    // be too long as one and not as the other.
    if (named.error.starts_with("longer") || numbers.error.starts_with("longer")) continue;
    ASSERT_EQ(named.ok(), numbers.ok()) << e << ": " << named.error << " / " << numbers.error;
    if (!named.ok()) continue;
    ++compared;
    SeededRandom a(static_cast<unsigned>(i)), b(static_cast<unsigned>(i));
    const TypedResult x = roll_typed(named, a), y = roll_typed(numbers, b);
    EXPECT_EQ(a.given, b.given) << e;
    EXPECT_EQ(x.has_total, y.has_total) << e;
    EXPECT_EQ(x.total, y.total) << e;
  }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace rollbook
