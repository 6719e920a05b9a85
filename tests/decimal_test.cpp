// Decimal text of doubles without printf or strtod: the same text and the
// same doubles as the C library's, for values across the whole range.
#include "shell/decimal.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace rollbook {
namespace {

// The reference text. At most 40 digits are asked for here, and %g turns to an exponent for large
// and small values, so the buffer is ample.
std::string printf_g(double v, int digits) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

double strtod_of(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The same bits: -0 is not 0, every NaN is alike.
bool same(double a, double b) {
  // NaN compares unequal to everything and has many bit patterns, so it is settled before the
  // bytes are compared.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Doubles from every part of the range: random bit patterns, small whole
// numbers, simple fractions, halves, and the edges.
std::vector<double> samples() {
  // A fixed seed, so a failing value turns up again on the next run.
  std::mt19937_64 r(17);
  std::vector<double> v = {0.0,
                           -0.0,
                           1,
                           -1,
                           0.1,
                           0.5,
                           2.5,
                           0.125,
                           1e21,
                           1e-5,
                           123456789012345678.0,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           DBL_TRUE_MIN,
                           4.35,
                           9.995,
                           0.3,
                           HUGE_VAL,
                           -HUGE_VAL,
                           std::nan(""),
                           1e15,
                           1e16,
                           1e17,
                           999999.5,
                           5e-324,
                           2.2250738585072009e-308,
                           1.7976931348623157e308};
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t bits = r();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Random bits can form an infinity or a NaN; those are left to the fixed list above.
    if (std::isfinite(d)) v.push_back(d);
    // Eighths from -12500 to 12500 are exact in binary, so shortening them meets true ties: 0.125
    // to two digits lies exactly between 0.12 and 0.13.
    v.push_back(static_cast<double>(static_cast<int>(r() % 200001) - 100000) / 8);
    v.push_back(static_cast<double>(r() % 100000) / 1000);
    v.push_back(
        std::ldexp(static_cast<double>(r() % (1ull << 53)), static_cast<int>(r() % 200) - 100));
  }
  return v;
}

TEST(Decimal, FormatsAsPrintfDoes) {
  int checked = 0;
  // %g treats 0 digits as 1; 17 digits are enough to identify a double, and 30 go on into its
  // exact binary value.
  for (const double v : samples())
    for (const int digits : {0, 1, 2, 3, 6, 15, 16, 17, 30}) {
      ASSERT_EQ(format_g(v, digits), printf_g(v, digits))
          << digits << " digits of " << printf_g(v, 40);
      ++checked;
    }
  // Guards against a loop that checked next to nothing: at least 9028 samples times nine digit
  // counts is 81252.
  EXPECT_GT(checked, 10000);
}

TEST(Decimal, WholeNumbersAsPrintfDoes) {
  // The literal ending in 993 has no double of its own and is rounded before either side sees it,
  // so both format the same value. Negative zero must keep its sign.
  for (const double v : {0.0, 1.0, -1.0, 42.0, -9007199254740993.0, 999999999999999999.0, 9.2e18,
                         123456789.0, -0.0}) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    EXPECT_EQ(format_whole(v), buf);
  }
}

TEST(Decimal, ReadsWhatItWritesBack) {
  for (const double v : samples()) {
    if (!std::isfinite(v)) continue;
    // Seventeen significant digits bring back the same double, so any difference is a reading
    // error.
    const auto back = parse_decimal(printf_g(v, 17));
    ASSERT_TRUE(back.has_value()) << printf_g(v, 17);
    ASSERT_TRUE(same(*back, v)) << printf_g(v, 17);
  }
}

// Texts of every shape, against strtod: the halfway cases between two
// doubles, long digit strings, huge and tiny exponents.
TEST(Decimal, ReadsAsStrtodDoes) {
  // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one, ending in
  // 992; the tiny tail in the longer text tips it up to 994. The two texts near 2.47e-324 straddle
  // half the smallest double, so one gives zero and the other that double. The long strings need
  // digits and exponent weighed together: 400 zeros and a 1 after the point, times 1e400, is just
  // 0.1.
  std::vector<std::string> texts = {
      "0",
      "-0",
      "00012",
      "1.",
      ".5",
      "-.5",
      "0.000",
      "1e0",
      "1E+2",
      "1e-2",
      "12.5e-1",
      "9007199254740993",
      "9007199254740992.5",
      "9007199254740993.0000000000000000001",
      "2.2250738585072011e-308",
      "2.2250738585072012e-308",
      "4.9406564584124654e-324",
      "2.4703282292062327e-324",
      "2.4703282292062328e-324",
      "1e-400",
      "-1e-400",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.797693134862315807e308",
      "1e309",
      "-1e400",
      "123456789012345678901234567890",
      "0.1",
      "0.30000000000000004",
      "1e99999999999",
      "1e-99999999999",
      std::string(900, '1') + "e-800",
      "0." + std::string(400, '0') + "1e400",
      std::string(800, '9'),
  };
  std::mt19937_64 r(5);
  for (int i = 0; i < 4000; ++i) {
    std::string t = std::to_string(r() % 100000000000ull);
    // The point may land before the first digit or after the last, both of which are valid texts.
    if (r() % 2) t.insert(r() % (t.size() + 1), ".");
    // Exponents run from -330 to 329, past both ends of the double range.
    if (r() % 2) t += "e" + std::to_string(static_cast<int>(r() % 660) - 330);
    if (r() % 3 == 0) t = "-" + t;
    texts.push_back(t);
  }
  for (const double v : samples())
    texts.push_back(printf_g(v, 16)), texts.push_back(printf_g(v, 25));
  for (const std::string& t : texts) {
    if (t.find_first_of("ni") != std::string::npos) continue;  // inf, nan
    const auto got = parse_decimal(t);
    // Overflow and underflow are still values, not refusals: 1e309 must read as infinity and
    // -1e-400 as negative zero, as strtod gives them.
    ASSERT_TRUE(got.has_value()) << t;
    ASSERT_TRUE(same(*got, strtod_of(t)))
        << t << ": " << printf_g(*got, 17) << " for " << printf_g(strtod_of(t), 17);
  }
}

// Stricter than strtod, which skips leading spaces, takes a plus sign, hex and inf, and stops at
// the first stray character. Here the whole text must fit, with at least one digit in the number
// and one after an e.
TEST(Decimal, TakesOnlyWholeDecimalTexts) {
  for (const char* t : {"", "-", ".", "-.", "e5", "1e", "1e+", "1.2.3", "1 ", " 1", "+1", "0x10",
                        "inf", "nan", "1,5", "1e5x", "--1", "1-"})
    EXPECT_FALSE(parse_decimal(t).has_value()) << t;
}

}  // namespace
}  // namespace rollbook
