// UTF-8 to code points. Invalid bytes become U+FFFD, one per bad byte, so a
// text is always cut between code points and never inside one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rollbook {

// Decodes the code point at s[i] and advances i past it.
char32_t next_code_point(std::string_view s, std::size_t& i);

std::size_t count_code_points(std::string_view s);

// The first n code points of s.
std::string first_code_points(std::string_view s, std::size_t n);

// s with every invalid sequence replaced by U+FFFD, safe to hand to any UTF-8 consumer.
std::string valid_utf8(std::string_view s);

void append_utf8(std::string& out, char32_t cp);

// The code points of s, invalid bytes as U+FFFD, and back.
std::u32string decode_utf8(std::string_view s);
std::string encode_utf8(std::u32string_view cps);

}  // namespace rollbook
