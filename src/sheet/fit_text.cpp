#include "sheet/fit_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "draw/utf8.hpp"
#include "shell/decimal.hpp"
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
  std::string s = format_g(v, digits);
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

namespace {

// The cells of one line as they shrink until none crosses the field or its
// neighbour.
class Fitting {
 public:
  Fitting(Painter& p, int left, int right, std::span<const FitCell> cells, FontId largest)
      : p_(p), left_(left), right_(right), biggest_(static_cast<int>(largest)) {
    placed_.reserve(cells.size());
    for (const FitCell& c : cells) {
      Placed pl{&c, {}, 0, number_text(c.prefix, c.value), biggest_};
      measure(pl);
      placed_.push_back(std::move(pl));
    }
  }

  // First for a blank column between neighbours, without cutting; then, for
  // what still overlaps, cutting. Each round makes one text smaller, so the
  // rounds end.
  void fit() {
    for (const int gap : {1, 0})
      while (Placed* c = culprit(gap)) shrink(*c);
  }

  void draw(int y) {
    p_.set_align(h_centre, v_middle);
    for (const Placed& c : placed_) {
      p_.set_font(static_cast<FontId>(c.font));
      p_.set_colour(c.cell->colour);
      p_.text(c.cell->x, y, c.text);
    }
  }

 private:
  static constexpr int smallest = static_cast<int>(FontId::font_pixel_8);

  void measure(Placed& c) {
    p_.set_font(static_cast<FontId>(c.font));
    c.width = p_.text_width(c.text);
  }
  bool can_shrink(Placed& c, bool may_cut) {
    if (c.font > smallest) return true;
    if (c.forms.empty()) c.forms = number_forms(c.cell->prefix, c.cell->value);
    return c.form + 1 < c.forms.size() || (may_cut && !c.text.empty());
  }
  // One step smaller: a smaller font; else the next, shorter form, from the
  // largest font again; at last one character less.
  void shrink(Placed& c) {
    if (c.font > smallest) {
      --c.font;
    } else if (c.form + 1 < c.forms.size()) {
      c.text = c.forms[++c.form];
      c.font = biggest_;
    } else {
      cut_one(c.text);
    }
    measure(c);
  }
  // The first text that crosses the field or its right neighbour (the wider
  // of the two) and can still shrink; nullptr when none.
  Placed* culprit(int gap) {
    const bool may_cut = gap == 0;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
      Placed& c = placed_[i];
      if (c.width == 0) continue;
      if ((c.left() < left_ || c.right() > right_) && can_shrink(c, may_cut)) return &c;
      if (i + 1 >= placed_.size()) continue;
      Placed& d = placed_[i + 1];
      if (d.width == 0 || c.right() + gap < d.left()) continue;
      Placed* wider = d.width > c.width ? &d : &c;
      Placed* other = wider == &c ? &d : &c;
      if (can_shrink(*wider, may_cut)) return wider;
      if (can_shrink(*other, may_cut)) return other;
    }
    return nullptr;
  }

  Painter& p_;
  int left_, right_, biggest_;
  std::vector<Placed> placed_;
};

}  // namespace

void draw_fitted(Painter& p, int y, int left, int right, std::span<const FitCell> cells,
                 FontId largest) {
  Fitting f(p, left, right, cells, largest);
  f.fit();
  f.draw(y);
}

}  // namespace rollbook
