// A question in the notice is heard with its answers, in one line that reads
// as a sentence: a text that ends with its own colon (or a question mark)
// gets no second one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "shell/feedback.hpp"

namespace rollbook {
namespace {

TEST(SpokenQuestion, TheTextAndItsAnswersAreJoinedOnce) {
  const std::vector<std::string> two = {"Load it", "Keep what is on screen"};
  const struct {
    const char* text;
    std::vector<std::string> choices;
    const char* said;
  } cases[] = {
      {"Save.sav can be read now:", two,
       "Save.sav can be read now: Load it or Keep what is on screen"},
      {"Profile 1 changed in Save.sav since it was read:", two,
       "Profile 1 changed in Save.sav since it was read: Load it or Keep what is on screen"},
      {"Profile 2 has unsaved changes from 14:05",
       {"Restore", "Discard"},
       "Profile 2 has unsaved changes from 14:05: Restore or Discard"},
      {"Keep it?", {"Keep", "Drop"}, "Keep it? Keep or Drop"},
      {"Both files are kept.", {"Open"}, "Both files are kept. Open"},
      {"Which one: ", {"A", "B", "C"}, "Which one: A or B or C"},
      {"Asked", {}, "Asked"},
      {"", {"Yes"}, "Yes"},
  };
  for (const auto& c : cases) EXPECT_EQ(question_line(c.text, c.choices), c.said) << c.text;
}

// The game's own questions, as a listener hears them.
TEST(SpokenQuestion, TheGamesQuestionsAreHeardWithOneColon) {
  const std::string file = "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Mira\"\nstrength=14\n";
  headless::Harness h(file);
  h.press(180, 10);  // stats
  h.press(215, 71);  // strength up, unsaved
  std::string edited = file;
  edited.replace(edited.find("strength=14"), 11, "strength=16");
  h.store.bytes = edited;  // by hand, meanwhile
  h.press(16, 10);         // save
  ASSERT_EQ(h.game().notice().text, "Profile 1 changed in Save.sav since it was read:");
  ASSERT_FALSE(h.announcer.lines.empty());
  EXPECT_EQ(h.announcer.lines.back(),
            "Profile 1 changed in Save.sav since it was read: Load it or Keep what is on screen");
}

}  // namespace
}  // namespace rollbook
