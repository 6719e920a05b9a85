// A handover's text: "rb", the format, ".", then the payload deflated (raw,
// no header) and written in base64url, with no padding. It travels in a
// link's fragment ("#give=" and the text), a QR code or a file; a link is
// read as the text it carries.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.hpp"

namespace rollbook {

// The most characters a handover's text may hold: a payload at its bound
// deflates to less, written in base64url.
inline constexpr std::size_t max_handover_text = std::size_t{96} << 10;  // 96 Ki characters
inline constexpr std::string_view handover_link_mark = "#give=";

std::string base64url(std::string_view bytes);
// nullopt for a character outside the alphabet or a length no text has.
std::optional<std::string> from_base64url(std::string_view text);

std::string handover_text(std::string_view payload, Deflate& deflate);

// The payload a text carries, or why it carries none, in words.
struct TextRead {
  std::optional<std::string> payload;
  std::string error;
};
TextRead read_handover_text(std::string_view text, Deflate& deflate);

// The text itself, out of a link, a pasted line or a file: what follows
// "#give=" when there is one, with blanks at either end dropped.
std::string_view handover_text_in(std::string_view text);

}  // namespace rollbook
