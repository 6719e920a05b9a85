#include "dice/wordwrap.hpp"

#include <vector>

#include "draw/utf8.hpp"

namespace rollbook {

std::string script_string_wordwrap_width(const Painter& painter, std::string_view text, int width,
                                         const Separator& separator, bool hard_break) {
  const std::string sep =
      std::holds_alternative<double>(separator) ? "#" : std::get<std::string>(separator);
  const std::u32string cps = decode_utf8(text);
  const std::u32string_view all = cps;

  // Widths of the first p characters of the rest come from prefix sums of the
  // advances; a "#" inside the text (a line break when measured) needs the
  // painter's own measure instead.
  const Font& font = Font::get(painter.font());
  const bool has_break = cps.find(U'#') != std::u32string::npos;
  std::vector<long long> prefix(cps.size() + 1, 0);
  for (std::size_t i = 0; i < cps.size(); ++i)
    prefix[i + 1] = prefix[i] + font.glyph(cps[i]).advance;
  const auto width_of = [&](std::size_t from, std::size_t count) -> long long {
    if (count == 0) return 0;
    if (has_break) return painter.text_width(encode_utf8(all.substr(from, count)));
    return prefix[from + count] - prefix[from] - font.spacing();
  };

  std::string result;
  std::size_t rest = 0;  // the rest is cps[rest..]
  std::size_t p = 1;
  std::size_t s = 0;  // the last blank seen in the rest, counting from 1; 0 for none
  while (p <= cps.size() - rest) {
    if (width_of(rest, p) > width) {
      if (s > 0) {
        result += encode_utf8(all.substr(rest, s)) + sep;
        rest += s;
        p = 1;
        s = 0;
      } else if (hard_break) {
        result += encode_utf8(all.substr(rest, p - 1)) + sep;
        rest += p - 1;
        p = 1;
        s = 0;
      }
    }
    if (p <= cps.size() - rest && cps[rest + p - 1] == U' ') s = p;
    ++p;
  }
  if (rest < cps.size()) result += encode_utf8(all.substr(rest));
  return result;
}

}  // namespace rollbook
