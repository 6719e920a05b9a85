// The face's named data as the page's script reads it: every text a valid
// JSON string whatever a player typed, the numbers and counters under the
// tables' field names.
#include <gtest/gtest.h>

#include <string>

#include "app/front_end.hpp"

namespace rollbook {
namespace {

TEST(ShownJson, EscapesWhatAPlayerTyped) {
  struct Case {
    std::string name, in_json;
  };
  const Case cases[] = {
      {"Say \"hi\"", R"("Say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"two\nlines\ttab", R"("two\u000alines\u0009tab")"},
      {"bad \xff byte", "\"bad \xEF\xBF\xBD byte\""},
  };
  for (const Case& c : cases) {
    Shown s;
    s.profile_names[0] = c.name;
    const std::string json = shown_json(s);
    EXPECT_NE(json.find("\"profile_names\":[" + c.in_json), std::string::npos) << json;
  }
}

TEST(ShownJson, TheTableByTheTablesFieldNames) {
  Shown s;
  s.table = true;
  s.numbers.hp = 27;
  s.numbers.hpmax = 31;
  s.conditions[1] = true;
  s.counters[0] = {"Rage", 2, 3, Refill::long_rest, true};
  const std::string json = shown_json(s);
  EXPECT_NE(json.find("\"numbers\":{\"hp\":27,\"hpmax\":31,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"conditions\":[false,true,false"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"name":"Rage","value":2,"max":3,"refill":"long","in_use":true})"),
            std::string::npos)
      << json;
  // A game without the table hands out none of it.
  s.table = false;
  EXPECT_EQ(shown_json(s).find("numbers"), std::string::npos);
}

}  // namespace
}  // namespace rollbook
