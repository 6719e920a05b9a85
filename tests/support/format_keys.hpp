// The keys of a profile section in their write order, spelled out here
// independently of the tables.
#pragma once

#include <string>
#include <vector>

namespace rollbook::format_keys {

// The format's 327 keys of Save<n> in the write order, spelled out here.
inline std::vector<std::string> first_rules(int n) {
  std::vector<std::string> k = {"profilename" + std::to_string(n),
                                "strength",
                                "dexterity",
                                "constitution",
                                "intelligence",
                                "wisdom",
                                "charisma",
                                "proficiency",
                                "hitdice",
                                "dcustomn",
                                "diceamount",
                                "failures",
                                "saves"};
  for (int i = 1; i <= 24; ++i) k.push_back("prof" + std::to_string(i));
  for (int p = 1; p <= 10; ++p) {
    const std::string m = "make" + std::to_string(p);
    k.push_back(m + "name");
    k.push_back(m + "totalname");
    for (int s = 1; s <= 8; ++s) k.push_back(m + "value" + std::to_string(s));
    for (int s = 1; s <= 8; ++s) k.push_back(m + "value" + std::to_string(s) + "amount");
    for (int s = 1; s <= 8; ++s) k.push_back(m + "usevalue" + std::to_string(s));
  }
  for (const char* f : {"rq", "rqm", "rn"})
    for (int r = 1; r <= 10; ++r) k.push_back(f + std::to_string(r));
  return k;
}

// The caster's 24: slot1max..slot9max, slot1used..slot9used, the pact pool,
// the spellcasting ability, concentration and its spell.
inline std::vector<std::string> caster() {
  std::vector<std::string> k;
  for (const char* f : {"max", "used"})
    for (int l = 1; l <= 9; ++l) k.push_back("slot" + std::to_string(l) + f);
  for (const char* f :
       {"pactmax", "pactlevel", "pactused", "spellability", "concentration", "concentrationspell"})
    k.push_back(f);
  return k;
}

// The table's 18 added beside them, after all of them (the golden files
// hold these); a save writes them only when used.
inline std::vector<std::string> table_added() {
  std::vector<std::string> k = {"hp",          "hpmax",      "hptemp",    "hitdicemax",
                                "hitdiceleft", "conditions", "exhaustion"};
  for (int r = 1; r <= 10; ++r) k.push_back("rest" + std::to_string(r));
  k.push_back("critrange");
  return k;
}

// The 42 added beside the first rules: the table's, then the caster's.
inline std::vector<std::string> added() {
  std::vector<std::string> k = table_added();
  const std::vector<std::string> c = caster();
  k.insert(k.end(), c.begin(), c.end());
  return k;
}

// Both, as a save writes every key.
inline std::vector<std::string> all(int n) {
  std::vector<std::string> k = first_rules(n);
  const std::vector<std::string> more = added();
  k.insert(k.end(), more.begin(), more.end());
  return k;
}

}  // namespace rollbook::format_keys
