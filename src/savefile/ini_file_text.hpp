// The pieces of the dialect that the reader and the writer of IniFile share:
// blanks, quoted values, numbers with a comment, and the text's encodings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rollbook::ini {

inline bool blank(char c) { return c == ' ' || c == '\t'; }

inline constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// UTF-16 with its byte-order mark, as a Windows editor saves "Unicode".
bool is_utf16(std::string_view bytes);
// Those bytes after the mark, to UTF-8; a lone surrogate or an odd last byte
// becomes U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool little);

// `s` starts just after the opening quote. Returns false when the closing
// quote is missing; whatever follows the closing quote is a comment.
bool unquote(std::string_view s, std::string& out);

// A bare number followed by a comment: "14 ; buffed". The number's text,
// and the rest from its first blank, or nullopt.
std::optional<std::pair<std::string_view, std::string_view>> number_and_comment(
    std::string_view rest);

}  // namespace rollbook::ini
