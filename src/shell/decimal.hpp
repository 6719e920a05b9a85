// Doubles as decimal text and back, exactly as C's printf("%.*g") and strtod
// do, without either: those two and the long-double arithmetic under them are
// a fifth of the web build. Both work on the exact value with big integers,
// so every result is the correctly rounded one (ties to even).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rollbook {

// printf("%.*g", digits, v): `digits` significant digits (0 counts as 1),
// trailing zeros dropped, an exponent of at least two digits; "inf", "nan".
std::string format_g(double v, int digits);

// A whole number below 2^63 in size, as printf("%.0f") writes it.
std::string format_whole(double v);

// The double nearest the text, as strtod reads it, when the whole text is a
// plain decimal number: an optional "-", digits with an optional ".", an
// optional exponent ("e" or "E", an optional sign, digits). Too large gives
// an infinity, too small a zero. nullopt when the text is anything else.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace rollbook
