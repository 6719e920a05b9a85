// The word wrap as its steps are written, measuring with the painter at every
// step: slow, and the reference the fast routine is held against.
#pragma once

#include <string>
#include <string_view>

#include "draw/painter.hpp"
#include "draw/utf8.hpp"

namespace rollbook {

inline std::string stepwise_wrap(const Painter& painter, std::string_view text, int width,
                                 const std::string& sep, bool hard_break) {
  std::u32string rest = decode_utf8(text);
  std::string result;
  std::size_t p = 1, s = 0;
  while (p <= rest.size()) {
    if (painter.text_width(encode_utf8(rest.substr(0, p))) > width) {
      if (s > 0) {
        result += encode_utf8(rest.substr(0, s)) + sep;
        rest = rest.substr(s);
        p = 1;
        s = 0;
      } else if (hard_break) {
        result += encode_utf8(rest.substr(0, p - 1)) + sep;
        rest = rest.substr(p - 1);
        p = 1;
        s = 0;
      }
    }
    if (p <= rest.size() && rest[p - 1] == U' ') s = p;
    ++p;
  }
  if (!rest.empty()) result += encode_utf8(rest);
  return result;
}

}  // namespace rollbook
