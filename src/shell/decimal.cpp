#include "shell/decimal.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rollbook {

namespace {

// A natural number in 32-bit limbs, lowest first, no leading zero limbs.
struct Big {
  std::vector<std::uint32_t> limb;

  explicit Big(std::uint64_t v = 0) {
    for (; v; v >>= 32) limb.push_back(static_cast<std::uint32_t>(v));
  }
  bool zero() const { return limb.empty(); }
  int bits() const {
    if (limb.empty()) return 0;
    return static_cast<int>(limb.size() - 1) * 32 + (32 - std::countl_zero(limb.back()));
  }
  void mul_add(std::uint32_t m, std::uint32_t add = 0) {
    std::uint64_t carry = add;
    for (std::uint32_t& l : limb) {
      const std::uint64_t t = static_cast<std::uint64_t>(l) * m + carry;
      l = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limb.push_back(static_cast<std::uint32_t>(carry));
  }
  void mul_pow(std::uint32_t base, int n) {  // *= base^n; base^k fits 32 bits for k below
    const int step = base == 5 ? 13 : 9;
    std::uint32_t chunk = 1;
    for (int i = 0; i < step; ++i) chunk *= base;
    for (; n >= step; n -= step) mul_add(chunk);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= base;
    if (rest != 1) mul_add(rest);
  }
  void shl(int n) {  // *= 2^n
    if (limb.empty() || n <= 0) return;
    const int words = n / 32, b = n % 32;
    if (b) {
      std::uint32_t carry = 0;
      for (std::uint32_t& l : limb) {
        const std::uint32_t next = l >> (32 - b);
        l = (l << b) | carry;
        carry = next;
      }
      if (carry) limb.push_back(carry);
    }
    limb.insert(limb.begin(), static_cast<std::size_t>(words), 0u);
  }
  std::uint32_t divmod(std::uint32_t d) {  // /= d, the remainder back
    std::uint64_t r = 0;
    for (std::size_t i = limb.size(); i-- > 0;) {
      const std::uint64_t t = (r << 32) | limb[i];
      limb[i] = static_cast<std::uint32_t>(t / d);
      r = t % d;
    }
    trim();
    return static_cast<std::uint32_t>(r);
  }
  void sub(const Big& o) {  // -= o, o not above this
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limb.size(); ++i) {
      std::int64_t t = static_cast<std::int64_t>(limb[i]) - borrow -
                       (i < o.limb.size() ? static_cast<std::int64_t>(o.limb[i]) : 0);
      borrow = t < 0;
      limb[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    trim();
  }
  void trim() {
    while (!limb.empty() && limb.back() == 0) limb.pop_back();
  }
};

int compare(const Big& a, const Big& b) {
  if (a.limb.size() != b.limb.size()) return a.limb.size() < b.limb.size() ? -1 : 1;
  for (std::size_t i = a.limb.size(); i-- > 0;)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

// The decimal digits of n, most significant first ("0" for none).
std::string digits_of(Big n) {
  std::string out;
  while (!n.zero()) {
    std::uint32_t r = n.divmod(1000000000u);
    for (int i = 0; i < 9; ++i, r /= 10) out += static_cast<char>('0' + r % 10);
  }
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  std::reverse(out.begin(), out.end());
  return out.empty() ? "0" : out;
}

}  // namespace

std::string format_whole(double v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
  return (std::signbit(v) && v == 0 ? "-" : "") + std::string(buf, r.ptr);
}

std::string format_g(double v, int digits) {
  const char* sign = std::signbit(v) ? "-" : "";
  if (std::isnan(v)) return std::string(sign) + "nan";
  if (std::isinf(v)) return std::string(sign) + "inf";
  const int p = std::clamp(digits, 1, 800);
  // v = d * 10^x exactly, d the digits of a whole number.
  std::string d = "0";
  int x = 0;
  if (v != 0) {
    int e = 0;
    const double f = std::frexp(std::fabs(v), &e);  // f in [0.5, 1)
    Big n(static_cast<std::uint64_t>(std::ldexp(f, 53)));
    e -= 53;
    if (e >= 0) {
      n.shl(e);
    } else {
      n.mul_pow(5, -e);  // m / 2^k = m * 5^k / 10^k
      x = e;
    }
    d = digits_of(n);
  }
  // To p significant digits, ties to even.
  int sci = static_cast<int>(d.size()) - 1 + x;
  if (static_cast<int>(d.size()) > p) {
    const char next = d[static_cast<std::size_t>(p)];
    const bool rest =
        d.find_first_not_of('0', static_cast<std::size_t>(p) + 1) != std::string::npos;
    const bool up =
        next > '5' || (next == '5' && (rest || (d[static_cast<std::size_t>(p) - 1] - '0') % 2));
    d.resize(static_cast<std::size_t>(p));
    if (up) {
      std::size_t i = d.size();
      while (i > 0 && d[i - 1] == '9') d[--i] = '0';
      if (i == 0) {
        d.insert(d.begin(), '1');
        d.pop_back();
        ++sci;
      } else {
        ++d[i - 1];
      }
    }
  }
  while (d.size() > 1 && d.back() == '0') d.pop_back();  // no "#" flag
  std::string out = sign;
  if (v == 0) return out + "0";
  if (sci < -4 || sci >= p) {
    out += d[0];
    if (d.size() > 1) out += "." + d.substr(1);
    out += sci < 0 ? "e-" : "e+";
    const std::string e = digits_of(Big(static_cast<std::uint64_t>(sci < 0 ? -sci : sci)));
    if (e.size() < 2) out += '0';
    return out + e;
  }
  if (sci < 0) return out + "0." + std::string(static_cast<std::size_t>(-sci - 1), '0') + d;
  const auto whole = static_cast<std::size_t>(sci) + 1;
  if (d.size() <= whole) return out + d + std::string(whole - d.size(), '0');
  return out + d.substr(0, whole) + "." + d.substr(whole);
}

namespace {

// A decimal's significant digits, the first 780 of them: its value is
// d * 10^x, and `dropped` says a nonzero digit past those kept.
struct Digits {
  std::string d;
  long long x = 0;
  bool dropped = false;
  int seen = 0;  // digits read, zeros included
};

// Reads digits with at most one point from s[i]; i stops at what follows.
Digits read_digits(std::string_view s, std::size_t& i) {
  constexpr std::size_t kept = 780;
  Digits r;
  bool dot = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !dot) {
      dot = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    ++r.seen;
    if (r.d.empty() && c == '0') {
      if (dot) --r.x;  // a zero between the point and the first other digit
    } else if (r.d.size() < kept) {
      r.d += c;
      if (dot) --r.x;
    } else {
      r.dropped = r.dropped || c != '0';
      if (!dot) ++r.x;  // a whole digit not kept still counts
    }
  }
  return r;
}

// An "e12" or "E-3" at s[i], if any (its size bounded): false for an "e"
// without digits.
bool read_exponent(std::string_view s, std::size_t& i, long long& exp) {
  exp = 0;
  if (i >= s.size() || (s[i] != 'e' && s[i] != 'E')) return true;
  std::size_t j = i + 1;
  const bool neg = j < s.size() && (s[j] == '-' || s[j] == '+') && s[j++] == '-';
  const std::size_t first = j;
  for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
    exp = std::min(exp * 10 + (s[j] - '0'), 100000LL);
  if (j == first) return false;
  if (neg) exp = -exp;
  i = j;
  return true;
}

// num / den rounded to the nearest double, ties to even.
double nearest_double(const Big& num, const Big& den) {
  // 2^k <= num / den < 2^(k + 1).
  int k = num.bits() - den.bits();
  {
    Big a = num, b = den;
    if (k >= 0)
      b.shl(k);
    else
      a.shl(-k);
    if (compare(a, b) < 0) --k;
  }
  // 53 bits of mantissa, fewer below the normal range.
  const int scale = std::max(k - 52, -1074);
  Big a = num, b = den;
  if (scale >= 0)
    b.shl(scale);
  else
    a.shl(-scale);
  // m = a / b (below 2^54), bit by bit.
  std::uint64_t m = 0;
  for (int bit = 54; bit >= 0; --bit) {
    Big t = b;
    t.shl(bit);
    if (compare(a, t) >= 0) {
      a.sub(t);
      m |= std::uint64_t{1} << bit;
    }
  }
  a.shl(1);  // twice the remainder against b: the rounding
  const int half = compare(a, b);
  if (half > 0 || (half == 0 && (m & 1))) ++m;
  return std::ldexp(static_cast<double>(m), scale);  // exact, or an overflow
}

}  // namespace

std::optional<double> parse_decimal(std::string_view s) {
  std::size_t i = 0;
  const bool minus = i < s.size() && s[i] == '-';
  if (minus) ++i;
  Digits r = read_digits(s, i);
  if (r.seen == 0) return std::nullopt;
  long long exp = 0;
  if (!read_exponent(s, i, exp) || i != s.size()) return std::nullopt;
  const double zero = minus ? -0.0 : 0.0;
  if (r.d.empty()) return zero;
  r.x += exp;
  if (r.dropped) {  // beyond any tie: only which side of it matters
    r.d += '1';
    --r.x;
  }
  const long long sci = r.x + static_cast<long long>(r.d.size()) - 1;  // the first digit's place
  if (sci > 309) return minus ? -HUGE_VAL : HUGE_VAL;
  if (sci < -326) return zero;
  Big num, den(1);
  for (const char c : r.d) num.mul_add(10, static_cast<std::uint32_t>(c - '0'));
  if (r.x >= 0)
    num.mul_pow(10, static_cast<int>(r.x));
  else
    den.mul_pow(10, static_cast<int>(-r.x));
  const double out = nearest_double(num, den);
  return minus ? -out : out;
}

}  // namespace rollbook
