// Live numbers in fixed places: each is drawn centred on its anchor, and one
// that would cross its field or a neighbour is shrunk to a smaller font, then
// to a shorter form, and at last cut by characters, so a value brought by a
// save file never spills over the screen.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "draw/painter.hpp"

namespace rollbook {

struct FitCell {
  int x;               // centre anchor
  const char* prefix;  // drawn before the number
  double value;
  Colour colour = c_white;
};

// Draws the cells on one line centred at y, left to right in the order given,
// keeping every ink inside left..right and a blank column between neighbours.
// `largest` is the font a cell is drawn in when it fits.
void draw_fitted(Painter& p, int y, int left, int right, std::span<const FitCell> cells,
                 FontId largest);

// A number in full, then in two and one significant digits with a short
// exponent ("2.1e9", "2e9"), each behind the prefix; only forms shorter than
// the one before are kept.
std::vector<std::string> number_forms(const std::string& prefix, double v);

// The prefix and the number in full, as format_number writes it.
std::string number_text(const char* prefix, double v);

}  // namespace rollbook
