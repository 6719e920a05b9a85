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

TEST(ShownJson, TheAttacksAndChipsByTheirFieldNames) {
  Shown s;
  s.attacks = {{"Long \"sword\"", "1d20+5", "1d8+3"}, {"Fire bolt", "", "2d10"}};
  s.chips.bless = true;
  s.chips.flat = -3;
  const std::string json = shown_json(s);
  EXPECT_NE(json.find(R"("attacks":[{"name":"Long \"sword\"","hit":"1d20+5","damage":"1d8+3"},)"
                      R"({"name":"Fire bolt","hit":"","damage":"2d10"}])"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("chips":{"bless":true,"guidance":false,"bane":false,"flat":-3})"),
            std::string::npos)
      << json;
}

// The whole object, commas and empty lists included: the page parses it
// with JSON.parse, which refuses a stray comma.
TEST(ShownJson, TheWholeObjectParses) {
  Shown s;
  s.version = 12;
  s.choices = {"", "Yes"};
  s.notice = "Saved";
  s.profile_names = {"A", "", "C", "D"};
  EXPECT_EQ(shown_json(s),
            R"({"version":12,"title":"","window_title":"","unsaved":false,"notice":"Saved",)"
            R"("notice_is_error":false,"can_undo":false,"choices":["","Yes"],"table":false,)"
            R"("profile":1,"profile_names":["A","","C","D"],"roll_mode":0,"critical_range":20,)"
            R"("recent_typed":[],"autosave":false,"attacks":[],)"
            R"("chips":{"bless":false,"guidance":false,"bane":false,"flat":0},"chips_line":""})");
}

}  // namespace
}  // namespace rollbook
