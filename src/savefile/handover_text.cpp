/*
 * Wraps a payload as text that can travel in a link, and unwraps it again. Going out, the payload
 * is deflated, written in base64url and given its format mark. Coming in, read_handover_text takes
 * the same steps backwards, checking size and format before it decodes anything, and each failure
 * becomes a sentence for the player. The payload's own meaning and its check line are not looked
 * at here.
 */
#include "savefile/handover_text.hpp"

#include <array>

#include "savefile/handover.hpp"

namespace rollbook {

namespace {

// A character's place in this string is its six-bit value, for writing and reading alike.
constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view nothing_changed = " Nothing was changed.";

int sextet(char c) {
  const std::size_t at = alphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

TextRead refuse(std::string_view why) {
  return {std::nullopt, std::string(why) + std::string(nothing_changed)};
}

// The format a text names after "rb", or 0 for a text that names none.
int format_of(std::string_view text, std::size_t& body) {
  if (text.substr(0, 2) != "rb") return 0;
  int format = 0;
  std::size_t i = 2;
  // At most six digits are read, so the number cannot overflow. In "rb1.QQ" the body starts at 4;
  // body is set only when a format is found.
  for (; i < text.size() && i < 8 && text[i] >= '0' && text[i] <= '9'; ++i)
    format = format * 10 + (text[i] - '0');
  if (i == 2 || i >= text.size() || text[i] != '.') return 0;
  body = i + 1;
  return format;
}

}  // namespace

std::string base64url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (unsigned char c : bytes) {
    // Old bits drift off the top of the word unharmed: only the lowest `held` bits are still to be
    // written.
    bits = (bits << 8) | c;
    held += 8;
    while (held >= 6) out += alphabet[(bits >> (held -= 6)) & 63];
  }
  // Two or four bits can be left, filled up with zeros on the right: the single byte 65 gives 16
  // and 16, "QQ".
  if (held > 0) out += alphabet[(bits << (6 - held)) & 63];
  return out;
}

std::optional<std::string> from_base64url(std::string_view text) {
  // One character beyond a group of four carries six bits, too few for a byte, so no encoder ends
  // that way.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    const int v = sextet(c);
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    held += 6;
    if (held >= 8) out += static_cast<char>((bits >> (held -= 8)) & 255);
  }
  return out;
}

std::string handover_text(std::string_view payload, Deflate& deflate) {
  return "rb" + std::to_string(handover_format) + "." + base64url(deflate.pack(payload));
}

// The result is a view into the caller's text and lives only as long as that does.
std::string_view handover_text_in(std::string_view text) {
  const std::size_t mark = text.find(handover_link_mark);
  if (mark != std::string_view::npos) text.remove_prefix(mark + handover_link_mark.size());
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

TextRead read_handover_text(std::string_view whole, Deflate& deflate) {
  // Room beyond the text's own bound is for the link and blanks around it; the text alone is
  // measured again below.
  if (whole.size() > max_handover_text + 4096)
    return refuse("This handover is too large to take in.");
  const std::string_view text = handover_text_in(whole);
  if (text.size() > max_handover_text) return refuse("This handover is too large to take in.");
  std::size_t body = 0;
  const int format = format_of(text, body);
  if (format == 0) return refuse("This is not a handover.");
  // Told before the body is decoded, since a newer format may write its body differently.
  if (format > handover_format)
    return refuse("This handover comes from a newer Rollbook: update this one to take it in.");
  const auto packed = from_base64url(text.substr(body));
  // The mark "rb1." is four characters long, so the whole text leaves the same remainder by four
  // as its body.
  if (!packed)
    return refuse(text.size() % 4 == 1 ? "This handover is cut short."
                                       : "This handover is damaged.");
  std::string payload;
  switch (deflate.unpack(*packed, max_handover_payload, payload)) {
    case Unpacked::ok:
      return {std::move(payload), {}};
    case Unpacked::cut_short:
      return refuse("This handover is cut short.");
    case Unpacked::too_large:
      return refuse("This handover is too large to take in.");
    case Unpacked::damaged:
      break;
  }
  return refuse("This handover is damaged.");
}

}  // namespace rollbook
