// The window's title, read whole: the profile and whether it is unsaved,
// then the table's choice when it is not normal, a critical range below 20,
// the newest result, and a question the notice asks ("Rollbook — Profile 1
// — advantage next — critical 19–20 — Stealth: 17 (…)").
#pragma once

#include <string>

namespace rollbook {

class Game;

// What the title says after the profile: the choice when it is not
// normal, then the newest result; empty before both.
std::string table_title(const Game& g);
// The whole title, with the notice's question when it asks one.
std::string full_title(const Game& g);

}  // namespace rollbook
