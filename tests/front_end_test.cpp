// The face a front end sees (app/front_end.hpp): what its own calls do
// beyond forwarding, and that no argument a front end may pass does harm.
#include "app/front_end.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "app/tables_json.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

// The press on the control whose name begins with `name`.
Pointer on(GameFace& face, const std::string& name) {
  // The first match in the list wins, so a prefix shared by several controls finds the earliest
  // one. Names are looked up on the screen now shown.
  for (const Control& c : face.controls().items())
    if (c.name.rfind(name, 0) == 0) return GameFace::press_on(c);
  // Records the failure without leaving the test; the empty pointer returned then makes the
  // caller's frame one with no press.
  ADD_FAILURE() << "no control named " << name;
  return {};
}

// Frames until the game is idle, as a front end's loop runs them.
void settle(GameFace& face) {
  // The limit of 100 frames keeps a game that never becomes idle from hanging the test.
  for (int i = 0; i < 100 && !face.idle(); ++i) face.frame(Pointer{});
}

void press(GameFace& face, const std::string& name) {
  face.frame(on(face, name));
  settle(face);
}

struct FaceFixture : ::testing::Test {
  // The first frame comes before the search for a control by name. The press on Save then leaves a
  // written store and nothing unsaved, the baseline the tests compare with. Both members exist by
  // now, h first because face is built from its game.
  FaceFixture() {
    face.frame(Pointer{});
    press(face, "Save");
  }
  headless::Harness h;
  GameFace face{h.game()};
};

using FrontEndFace = FaceFixture;

TEST_F(FrontEndFace, CallsOutOfRangeAnswerAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(GameFace&)> call;
  };
  const Case cases[] = {
      {"an answer with no question", [](GameFace& f) { EXPECT_FALSE(f.choose(3)); }},
      {"an Undo with none offered", [](GameFace& f) { EXPECT_FALSE(f.undo()); }},
      {"a History entry past the last", [](GameFace& f) { EXPECT_EQ(f.share(1000), ""); }},
      {"a critical range of 5", [](GameFace& f) { f.set_critical_range(5); }},
      {"a critical range of 17", [](GameFace& f) { f.set_critical_range(17); }},
      {"a critical range of 21", [](GameFace& f) { f.set_critical_range(21); }},
      {"a critical range of -19", [](GameFace& f) { f.set_critical_range(-19); }},
      {"profile 0", [](GameFace& f) { EXPECT_FALSE(f.pick_profile(0)); }},
      {"profile 5", [](GameFace& f) { EXPECT_FALSE(f.pick_profile(5)); }},
      {"the profile shown", [](GameFace& f) { EXPECT_FALSE(f.pick_profile(1)); }},
      {"a command that is none",
       [](GameFace& f) { EXPECT_FALSE(f.act(static_cast<Command>(99), 5, "5").ok); }},
      {"a command by a name that is none", [](GameFace& f) { EXPECT_FALSE(f.act("fly", 1).ok); }},
      {"a refill of row 99",
       [](GameFace& f) {
         EXPECT_EQ(f.act(Command::refill_long, 99).text, "refill_long: 99 is not from 0 to 9");
       }},
      {"condition 99", [](GameFace& f) { EXPECT_FALSE(f.act(Command::toggle_condition, 99).ok); }},
      {"profile 5 by command", [](GameFace& f) { EXPECT_FALSE(f.act("pick_profile", 5).ok); }},
      {"an import of no save",
       [](GameFace& f) { EXPECT_FALSE(f.import_save("[x]\ny=1\n", "a.sav")); }},
  };
  // Saved at 19: the clamp turns any range outside 18-20 into 20, so a
  // refused one shows only where the range was not 20 already.
  face.set_critical_range(19);
  press(face, "Save");
  const std::optional<std::string> saved = h.store.bytes;
  ASSERT_TRUE(saved);
  ASSERT_EQ(face.critical_range(), 19);
  for (const Case& c : cases) {
    c.call(face);
    face.frame(Pointer{});
    EXPECT_EQ(h.store.bytes, saved) << c.what;
    EXPECT_FALSE(face.unsaved()) << c.what;
    EXPECT_EQ(face.critical_range(), 19) << c.what;
    EXPECT_EQ(h.state().table.rest, TableValues{}.rest) << c.what;
    EXPECT_EQ(h.state().table.hp, TableValues{}.hp) << c.what;
  }
  EXPECT_TRUE(face.notice().is_error) << "the import refused says why";
}

// 18 and 20 are the edges a front end may set; 17 and 21, one past them,
// leave the range as it was, before the frame's clamp and after it.
TEST_F(FrontEndFace, TheCriticalRangeTakes18To20Only) {
  const std::pair<int, int> cases[] = {{17, 19},
                                       {18, 18},
                                       {19, 19},
                                       {20, 20},
                                       {21, 19},
                                       {0, 19},
                                       {-20, 19},
                                       {std::numeric_limits<int>::min(), 19},
                                       {std::numeric_limits<int>::max(), 19}};
  for (const auto& [range, after] : cases) {
    face.set_critical_range(19);
    face.frame(Pointer{});
    face.set_critical_range(range);
    EXPECT_EQ(face.critical_range(), after) << range;
    face.frame(Pointer{});
    EXPECT_EQ(face.critical_range(), after) << range;
    EXPECT_EQ(h.state().critrange, after) << range;
  }
}

TEST_F(FrontEndFace, TheCloseQuestionsSaveWritesOrSaysWhyNot) {
  press(face, "Dice per roll, 1, more");
  ASSERT_TRUE(face.unsaved());
  EXPECT_EQ(face.close_question(), "Profile 1 has changes not saved");

  h.store.fail = StoreFailure::full;
  // The failed save must return false, keep the change and leave an error notice; the same call
  // succeeds once the store's failure is cleared below.
  EXPECT_FALSE(face.save_current());
  EXPECT_TRUE(face.unsaved()) << "nothing written: still unsaved";
  EXPECT_TRUE(face.notice().is_error);

  h.store.fail.reset();
  EXPECT_TRUE(face.save_current());
  EXPECT_FALSE(face.unsaved()) << "the frame after the save takes it as saved";
  EXPECT_EQ(face.export_save(), h.store.bytes);
}

TEST_F(FrontEndFace, AHeldChoiceGoesToItsPressAlone) {
  // A press that rolls no d20 leaves the choice as it was.
  face.set_roll_mode(RollMode::disadvantage);
  h.random.push({3});
  // The D6 draws the queued 3 and has no use for advantage, so the disadvantage set before is
  // still there afterwards.
  face.frame_holding(on(face, "D6"), RollMode::advantage);
  settle(face);
  EXPECT_EQ(face.roll_mode(), RollMode::disadvantage);
  int x = 0, y = 0;
  // The overlay of the roll is still up, so its escape point is pressed before the test goes on to
  // another tab.
  ASSERT_TRUE(face.escape_point(x, y)) << "the roll's overlay shows";
  face.frame(Pointer{x, y, true, true});
  settle(face);

  // A check spends it, and the choice set before stays spent too.
  press(face, "Rolls");
  // Advantage draws 4 and then 17 and keeps the higher, and the line puts the kept die first: "adv
  // 17 / 4". Under the disadvantage set earlier the 4 would have been kept.
  h.random.push({4, 17});
  face.frame_holding(on(face, "Acrobatics, roll"), RollMode::advantage);
  // Must stop the test when it fails, since front() on an empty History is undefined.
  ASSERT_FALSE(face.history().entries().empty());
  EXPECT_NE(face.history().entries().front().line.find("adv 17 / 4"), std::string::npos)
      << face.history().entries().front().line;
  EXPECT_EQ(face.roll_mode(), RollMode::normal);
}

// Each number command at the edges of its row's range and one past them:
// inside it is carried out, outside nothing changes and the answer names
// the command and its range.
TEST_F(FrontEndFace, ANumberOutsideItsRowsRangeChangesNothing) {
  for (const CommandRow& row : commands) {
    if (row.takes != Takes::number && row.takes != Takes::number_text) continue;
    for (const int n : {row.lo - 1, row.hi + 1}) {
      const std::optional<std::string> saved = h.store.bytes;
      const Said said = face.act(row.command, n);
      face.frame(Pointer{});
      EXPECT_FALSE(said.ok) << row.name << " " << n;
      EXPECT_EQ(said.text, std::string(row.name) + ": " + std::to_string(n) + " is not from " +
                               std::to_string(row.lo) + " to " + std::to_string(row.hi));
      EXPECT_FALSE(face.unsaved()) << row.name << " " << n;
      EXPECT_EQ(h.store.bytes, saved) << row.name << " " << n;
    }
  }
  // The edges themselves are taken.
  EXPECT_TRUE(face.act(Command::exhaustion, 6).ok);
  EXPECT_EQ(face.shown().numbers.exhaustion, 6);
  EXPECT_TRUE(face.act(Command::exhaustion, 0).ok);
  EXPECT_TRUE(face.act(Command::toggle_condition, condition_count - 1).ok);
  EXPECT_TRUE(face.shown().conditions.back());
}

// A command by its name is the command of its row; the table's names are
// each one word, used once.
TEST_F(FrontEndFace, ACommandByNameIsItsRow) {
  std::set<std::string> names;
  for (const CommandRow& row : commands) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(std::string(row.name).find_first_not_of("abcdefghijklmnopqrstuvwxyz_"),
              std::string::npos)
        << row.name;
    EXPECT_EQ(command_named(row.name), &row);
  }
  EXPECT_EQ(command_named("long rest"), nullptr);
  ASSERT_TRUE(face.act("hp_max", 0, "31").ok);
  const Said damage = face.act("hp_damage", 0, "9");
  EXPECT_EQ(face.shown().numbers.hp, 22) << damage.text;
  EXPECT_EQ(face.shown().hit_points_line, face.hit_points_line());
  EXPECT_EQ(face.act("hp_damage", 0, "no number").ok, true) << "said why, nothing changed";
  EXPECT_EQ(face.shown().numbers.hp, 22);
}

// What shows beside the canvas moves its version when it changes, and only then.
TEST_F(FrontEndFace, TheShownDataMovesItsVersionOnChangeAlone) {
  const std::uint64_t v = face.shown().version;
  EXPECT_EQ(face.shown().version, v);
  face.frame(Pointer{});
  EXPECT_EQ(face.shown().version, v) << "a frame that changes nothing";
  face.act(Command::toggle_condition, 0);
  face.frame(Pointer{});  // the frame after a command takes it as unsaved
  const Shown& s = face.shown();
  EXPECT_GT(s.version, v);
  EXPECT_TRUE(s.conditions[0]);
  EXPECT_EQ(s.conditions_typed, condition_names[0]);
  EXPECT_TRUE(s.unsaved);
  EXPECT_EQ(s.profile, 1);
  EXPECT_EQ(s.profile_names[0], "Profile 1");
}

// The tables the page reads: every command with its code, every condition
// by name, the field orders, as one JSON object.
TEST(FaceTables, TheJsonHoldsEveryNameAndCode) {
  const std::string json = tables_json();
  ASSERT_EQ(json.front(), '{');
  ASSERT_EQ(json.back(), '}');
  for (const CommandRow& row : commands)
    EXPECT_NE(json.find("\"" + std::string(row.name) +
                        "\":" + std::to_string(static_cast<int>(row.command)) +
                        (&row == &commands.back() ? "}" : ",")),
              std::string::npos)
        << row.name;
  std::string conditions = "\"conditions\":[";
  for (const char* c : condition_names) conditions += std::string("\"") + c + "\",";
  conditions.back() = ']';
  EXPECT_NE(json.find(conditions), std::string::npos) << json;
  EXPECT_NE(json.find("\"table_numbers\":[\"hp\",\"hpmax\""), std::string::npos) << json;
}

}  // namespace
}  // namespace rollbook
