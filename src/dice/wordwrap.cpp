#include "dice/wordwrap.hpp"

#include <optional>
#include <vector>

#include "platform/utf8.hpp"

namespace rollbook {

namespace {

std::string to_utf8(const std::u32string& cps, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < from + count; ++i) append_utf8(out, cps[i]);
  return out;
}

}  // namespace

std::string script_string_wordwrap_width(const Painter& painter, std::string_view text, int width,
                                         const Separator& separator, bool hard_break) {
  const std::string sep =
      std::holds_alternative<double>(separator) ? "#" : std::get<std::string>(separator);
  std::u32string cps;
  for (std::size_t i = 0; i < text.size();) cps += next_code_point(text, i);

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
    if (has_break) return painter.text_width(to_utf8(cps, from, count));
    return prefix[from + count] - prefix[from] - font.spacing();
  };

  std::string result;
  std::size_t rest = 0;  // the rest is cps[rest..]
  std::size_t p = 1;
  std::optional<std::size_t> s;
  while (p <= cps.size() - rest) {
    if (width_of(rest, p) > width) {
      if (s) {
        result += to_utf8(cps, rest, *s) + sep;
        rest += *s;
        p = 1;
        s.reset();
      } else if (hard_break) {
        result += to_utf8(cps, rest, p - 1) + sep;
        rest += p - 1;
        p = 1;
        s.reset();
      }
    }
    if (p <= cps.size() - rest && cps[rest + p - 1] == U' ') s = p;
    ++p;
  }
  if (rest < cps.size()) result += to_utf8(cps, rest, cps.size() - rest);
  return result;
}

}  // namespace rollbook
