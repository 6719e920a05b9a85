/*
 * Walks the text one sequence at a time, its length read from the lead byte, and writes one byte
 * for each.
 */
#include "front/common/latin1.hpp"

namespace rollbook {

std::string latin1(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : b >> 5 == 6 ? 2 : b >> 4 == 14 ? 3 : 4;
    // Only leads C2 and C3 fit: C3 A9 gives C0 | 29 = E9.
    if (n == 2 && b <= 0xC3 && i + 1 < utf8.size())
      out +=
          static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
    else
      out += n == 1 ? static_cast<char>(b) : '?';
    i += n;
  }
  return out;
}

}  // namespace rollbook
