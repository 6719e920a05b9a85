/*
 * Builds the title from optional pieces, each bringing its own leading dash, so a piece left out
 * leaves no stray separator.
 */
#include "front/common/table_title.hpp"

#include "shell/game.hpp"
#include "shell/title.hpp"

namespace rollbook {

std::string table_title(const Game& g) {
  std::string t;
  const RollMode m = g.table_rules().mode();
  if (m == RollMode::advantage) t += " \u2014 advantage next";
  if (m == RollMode::disadvantage) t += " \u2014 disadvantage next";
  const int range = critical_range(g.state());
  // A range of 19 reads "critical 19–20"; the plain 20 is left out.
  if (range < 20) t += " \u2014 critical " + std::to_string(range) + "\u201320";
  const auto& results = g.history().entries();
  if (!results.empty()) t += " \u2014 " + results.front().line;
  return t;
}

std::string full_title(const Game& g) {
  const Notice& n = g.notice();
  // A question is said in the title too, where it is read whole.
  const std::string asked = n.choices.empty() ? "" : " \u2014 " + n.text;
  return window_title(g) + table_title(g) + asked;
}

}  // namespace rollbook
