#include "sheet/fit_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "draw/utf8.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

namespace {

struct Placed {
  const FitCell* cell;
  std::vector<std::string> forms;  // made only when the full form does not fit
  std::size_t form = 0;
  std::string text;
  int font = 0;
  int width = 0;
  int left() const { return cell->x - width / 2; }
  int right() const { return left() + width - 1; }
};

// "2.1e+09" -> "2.1e9", "1e-05" -> "1e-5": the exponent without its padding.
std::string compact(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  std::string s = buf;
  const auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string exp = s.substr(e + 1);
  std::string sign;
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
  return s.substr(0, e + 1) + sign + exp;
}

void cut_one(std::string& s) {
  std::u32string cps = decode_utf8(s);
  if (!cps.empty()) cps.pop_back();
  s = encode_utf8(cps);
}

}  // namespace

std::string number_text(const char* prefix, double v) {
  // Whole numbers, nearly all of them, without printf: it costs more than
  // drawing the digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(prefix).append(buf, r.ptr);
  }
  return prefix + format_number(v);
}

std::vector<std::string> number_forms(const std::string& prefix, double v) {
  std::vector<std::string> forms{number_text(prefix.c_str(), v)};
  for (int digits : {2, 1}) {
    std::string f = prefix + compact(v, digits);
    if (f.size() < forms.back().size()) forms.push_back(std::move(f));
  }
  return forms;
}

void draw_fitted(Painter& p, int y, int left, int right, std::span<const FitCell> cells,
                 FontId largest) {
  const int smallest = static_cast<int>(FontId::font_pixel_8);
  std::vector<Placed> placed;
  placed.reserve(cells.size());
  const auto measure = [&p](Placed& c) {
    p.set_font(static_cast<FontId>(c.font));
    c.width = p.text_width(c.text);
  };
  for (const FitCell& c : cells) {
    Placed pl{&c, {}, 0, number_text(c.prefix, c.value), static_cast<int>(largest)};
    measure(pl);
    placed.push_back(std::move(pl));
  }
  // One step smaller: a smaller font, else the next form, else one character less.
  const auto shrink = [&](Placed& c) {
    if (c.text.empty()) return false;
    if (c.font > smallest) {
      --c.font;
    } else if (c.forms.empty() || c.form + 1 < c.forms.size()) {
      if (c.forms.empty()) c.forms = number_forms(c.cell->prefix, c.cell->value);
      if (c.form + 1 < c.forms.size())
        c.text = c.forms[++c.form];
      else
        cut_one(c.text);
    } else {
      cut_one(c.text);
    }
    measure(c);
    return true;
  };
  // Each round makes one text smaller, so the loop ends.
  for (;;) {
    Placed* culprit = nullptr;
    const std::size_t n = placed.size();
    for (std::size_t i = 0; i < n && !culprit; ++i) {
      Placed& c = placed[i];
      if (c.width == 0) continue;
      if (c.left() < left || c.right() > right) culprit = &c;
      if (!culprit && i + 1 < n && placed[i + 1].width > 0 &&
          c.right() + 1 >= placed[i + 1].left()) {
        Placed& d = placed[i + 1];
        culprit = d.width > c.width ? &d : &c;
      }
    }
    if (!culprit || !shrink(*culprit)) break;
  }
  p.set_align(h_centre, v_middle);
  for (const Placed& c : placed) {
    p.set_font(static_cast<FontId>(c.font));
    p.set_colour(c.cell->colour);
    p.text(c.cell->x, y, c.text);
  }
}

}  // namespace rollbook
