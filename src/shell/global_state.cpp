#include "shell/global_state.hpp"

#include <cmath>
#include <cstdio>

namespace rollbook {

namespace {

void bound(double& v, double lo, double hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
}

}  // namespace

void clamp(GlobalState& g) {
  bound(g.dcustomn, 1, 40);
  if (g.diceamount < 1) g.diceamount = 1;
  for (double* score :
       {&g.strength, &g.dexterity, &g.constitution, &g.intelligence, &g.wisdom, &g.charisma})
    bound(*score, -99, 99);
  bound(g.proficiency, 0, 99);
  if (g.hitdice <= 0) g.hitdice = 1;
  bound(g.saves, 0, 3);
  bound(g.failures, 0, 3);
}

double ability_modifier(double score) { return std::floor((score - 10) / 2); }

std::string format_number(double v) {
  char buf[64];
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18) {
    std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);  // no "-0"
  } else {
    std::snprintf(buf, sizeof buf, "%.15g", v);
  }
  return buf;
}

std::string format_modifier(double v) { return (v >= 0 ? "+" : "") + format_number(v); }

}  // namespace rollbook
