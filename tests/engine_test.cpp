// The frame: timers, step in its fixed order, draw, then the screen switch.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dice/dice_controller.hpp"
#include "front/headless/headless.hpp"
#include "shell/click.hpp"
#include "shell/controller.hpp"
#include "shell/tab_bar.hpp"

namespace rollbook {
namespace {

using headless::Button;
using headless::Harness;

// A component that notes what happens to it.
struct Probe : Component {
  // A probe is marked as whole-run so that it survives a screen switch; the tests keep references
  // to it and read its counts afterwards. The log is only pointed to, so it must live as long as
  // the probe is stepped.
  explicit Probe(StepPhase phase = StepPhase::rest, std::vector<std::string>* log = nullptr,
                 std::string name = "")
      : phase(phase), log(log), name(std::move(name)) {
    set_whole_run();
  }
  StepPhase step_phase() const override { return phase; }
  // The count goes up before `on_step` runs, so it already includes the step in progress.
  void step(Game& g) override {
    ++steps;
    if (log) log->push_back(name);
    if (on_step) on_step(g);
  }
  // Keeps the strength as drawing finds it, which shows whether the clamp came before or after.
  void draw(Game& g) override {
    ++draws;
    strength_seen_in_draw = g.state().strength;
  }
  // Notes how many steps had run when the timer fired: 0 means it fired before the first step, and
  // the initial -1 that it never fired.
  void on_timer(Game&) override { timer_fired_at_step = steps; }

  StepPhase phase;
  std::vector<std::string>* log;
  std::string name;
  std::function<void(Game&)> on_step;
  int steps = 0;
  int draws = 0;
  int timer_fired_at_step = -1;
  double strength_seen_in_draw = 0;
};

TEST(Frame, StepPhasesRunInTheirFixedOrderWhateverTheOrderOfMaking) {
  Harness h;
  std::vector<std::string> log;
  // Made from last phase to first, so only the phase can put them in order.
  h.game().add<Probe>(StepPhase::rest, &log, "rest");
  h.game().add<Probe>(StepPhase::make_tab, &log, "make_tab");
  h.game().add<Probe>(StepPhase::preset_components, &log, "preset_components");
  h.game().add<Probe>(StepPhase::preset_manager, &log, "preset_manager");
  h.game().add<Probe>(StepPhase::profile_controls, &log, "profile_controls");
  // Shares its phase with the first probe made; within one phase, components step in the order
  // they were made.
  h.game().add<Probe>(StepPhase::rest, &log, "rest2");
  h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"profile_controls", "preset_manager",
                                           "preset_components", "make_tab", "rest", "rest2"}));
}

TEST(Frame, ClampRunsAfterEveryOtherStepAndBeforeDrawing) {
  Harness h;
  auto& p = h.game().add<Probe>();
  // 150 is above the limit of 99. Drawing would see 150 if the clamp ran before this step or after
  // the draw.
  p.on_step = [](Game& g) { g.state().strength = 150; };
  h.frames(1);
  EXPECT_EQ(p.strength_seen_in_draw, 99);
}

TEST(Frame, AComponentMadeDuringTheStepIsDrawnThenAndStepsNextFrame) {
  Harness h;
  Probe* made = nullptr;
  auto& maker = h.game().add<Probe>();
  maker.on_step = [&](Game& g) {
    // The check makes one probe only, on the first frame. It is added while the steps are under
    // way, so the new probe misses that round but is there for the draw that follows.
    if (!made) made = &g.add<Probe>();
  };
  h.frames(1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->draws, 1);
  EXPECT_EQ(made->steps, 0);
  h.frames(1);
  EXPECT_EQ(made->steps, 1);
}

TEST(Frame, TimerFiresAtTheStartOfTheNextFrameBeforeTheSteps) {
  Harness h;
  auto& p = h.game().add<Probe>();
  p.on_step = [](Game&) {};
  // A timer of 1 runs out on the next frame. The probe's step count is still 0 when it fires,
  // which puts timers ahead of the steps.
  p.start_timer(1);
  EXPECT_FALSE(h.face().idle());
  h.frames(1);
  EXPECT_EQ(p.timer_fired_at_step, 0);
  EXPECT_FALSE(p.timer_running());
}

TEST(Frame, LastScreenRequestOfTheFrameWins) {
  Harness h;
  auto& first = h.game().add<Probe>();
  first.on_step = [](Game& g) { g.goto_room(Room::room_stats); };
  // Both probes are in the same phase, so this one, made later, also asks later and its room
  // replaces the first request.
  h.game().add<Probe>().on_step = [](Game& g) { g.goto_room(Room::room_rolls); };
  h.frames(1);
  EXPECT_EQ(h.room(), Room::room_rolls);
}

TEST(Frame, TheSwitchWaitsForTheEndOfTheFrame) {
  Harness h;
  auto& asker = h.game().add<Probe>();
  // Starts as a room that neither check expects, so a step that never ran could not pass for the
  // right answer.
  Room seen_after = Room::room_start;
  asker.on_step = [&](Game& g) {
    g.goto_room(Room::room_stats);
    seen_after = g.room();
  };
  h.frames(1);
  EXPECT_EQ(seen_after, Room::room_dice);
  EXPECT_EQ(h.room(), Room::room_stats);
}

TEST(Frame, ANewScreensComponentsNeverSeeThePressThatLedToThem) {
  Harness h;
  h.press(130, 10);  // the Rolls tab
  ASSERT_EQ(h.room(), Room::room_rolls);
  // Entering the same room again would leave `room()` unchanged; only the count of entries can
  // show it.
  const auto entered = h.game().rooms_entered();
  h.frames(1);
  // Had the new Rolls tab seen the press, it would have entered the screen anew.
  EXPECT_EQ(h.game().rooms_entered(), entered);
  EXPECT_EQ(h.room(), Room::room_rolls);
}

TEST(Frame, LeavingAScreenEndsItsComponentsButKeepsWholeRunOnes) {
  Harness h;
  auto& keeper = h.game().add<Probe>();
  h.press(190, 100);  // roll a D6: the dice controller now shows its overlay
  ASSERT_EQ(h.find<ObjectDiceController>()->view, 1);
  h.press(180, 10);  // Stats
  EXPECT_EQ(h.room(), Room::room_stats);
  EXPECT_EQ(h.find<ObjectDiceController>(), nullptr);
  EXPECT_NE(h.find<ObjectController>(), nullptr);
  h.frames(1);
  // Each press runs one frame, so two presses and one plain frame make 3 steps, counted across the
  // switch of screens.
  EXPECT_EQ(keeper.steps, 3);
}

// find() works without RTTI (the web build has none): by the type a
// component was made as, never a kind that merely shares its base.
TEST(Frame, FindKnowsEachComponentByTheTypeItWasMadeAs) {
  Harness h;
  Game& g = h.game();
  Probe& a = g.add<Probe>();
  Probe& b = g.add<Probe>();
  g.flash_persistent(0, 0, 9, 9);
  EXPECT_EQ(g.find<Probe>(), &a);
  EXPECT_EQ(g.find_all<Probe>(), (std::vector<Probe*>{&a, &b}));
  EXPECT_EQ(g.find<ObjectClick>(), nullptr) << "a persistent flash is not a fading one";
  EXPECT_NE(g.find<ObjectClickPersistent>(), nullptr);
  g.flash(0, 0, 9, 9);
  EXPECT_NE(g.find<ObjectClick>(), nullptr);
  // `a` must not be used after this. The search passes over it at once, with no frame run in
  // between.
  g.remove(a);
  EXPECT_EQ(g.find<Probe>(), &b) << "a removed component is not found";
}

TEST(Frame, IdleOnlyWhenNothingChangesByItself) {
  Harness h;
  h.frames(1);
  EXPECT_TRUE(h.face().idle());
  h.press(220, 400);  // more dice: a flash starts
  EXPECT_FALSE(h.face().idle());
  // The flash starts at alpha 1 and loses 0.06 a frame: after 16 frames it stands at 1 - 0.96 =
  // 0.04 and still needs drawing. The next frame ends it, and the game can go idle.
  h.frames(16);
  EXPECT_FALSE(h.face().idle());
  h.frames(1);
  EXPECT_TRUE(h.face().idle());
}

TEST(Flash, IsDrawnInSeventeenFramesFromAlphaOneDownToFourHundredths) {
  Harness h;
  h.press(220, 400);  // more dice: flash over 200,384-239,415
  // The button's own colour is read from the room's art, since the canvas already shows the flash
  // on top. It must not be white, or the flash could not be told from it.
  const Colour face = h.game().art(Room::room_dice).picture.at(203, 388);
  ASSERT_NE(face, c_white);
  auto flashes = h.game().find_all<ObjectClick>();
  ASSERT_EQ(flashes.size(), 1u);
  const ObjectClick& f = *flashes[0];
  EXPECT_EQ((std::array{f.x1, f.y1, f.x2, f.y2}), (std::array{200, 384, 239, 415}));
  EXPECT_DOUBLE_EQ(f.alpha, 1);
  EXPECT_EQ(h.face().canvas().at(203, 388), c_white);
  for (int frame = 1; frame <= 16; ++frame) {
    h.frames(1);
    // The flash is looked up anew each time, because the component is gone once the fade is over.
    ASSERT_EQ(h.game().find_all<ObjectClick>().size(), 1u) << frame;
    EXPECT_NEAR(h.game().find<ObjectClick>()->alpha, 1 - 0.06 * frame, 1e-9);
  }
  EXPECT_NEAR(h.game().find<ObjectClick>()->alpha, 0.04, 1e-9);
  // Even at 0.04 the flash still tints the pixel, so the last frame of the fade is a visible one.
  EXPECT_NE(h.face().canvas().at(203, 388), face);
  h.frames(1);
  EXPECT_EQ(h.game().find<ObjectClick>(), nullptr);
  EXPECT_EQ(h.face().canvas().at(203, 388), face);
}

// A control, a point that presses it, and the rectangle its flash should fill; both corners of the
// rectangle belong to it.
struct EdgeCase {
  const char* control;
  int press_x, press_y;
  Box rect;
};

TEST(Flash, CoversItsRectangleToTheLastRowAndColumnAndNoFurther) {
  const EdgeCase cases[] = {{"more dice", 220, 400, {200, 384, 239, 415}},
                            {"fewer dice", 180, 400, {160, 384, 199, 415}},
                            {"more faces", 100, 360, {78, 352, 127, 383}},
                            {"custom die", 40, 380, {16, 352, 77, 415}}};
  for (const EdgeCase& c : cases) {
    // A new game for each case, so no flash from an earlier press is still on the canvas.
    Harness h;
    // Both counts go no lower than 1, so starting at 2 leaves the control for fewer dice something
    // to take away.
    h.state().diceamount = 2;
    h.state().dcustomn = 2;
    h.press(c.press_x, c.press_y);
    const Canvas& canvas = h.face().canvas();
    const Box& r = c.rect;
    // The four corner pixels inside the rectangle are pure white, as the flash is at full alpha on
    // the frame of the press.
    for (auto [x, y] : {std::pair{r.x1, r.y1}, {r.x2, r.y1}, {r.x1, r.y2}, {r.x2, r.y2}})
      EXPECT_EQ(canvas.at(x, y), c_white) << c.control << " " << x << "," << y;
    // One pixel just beyond each side: for "more dice", x 199 and 240, y 383 and 416. This works
    // only where the art itself is not white at those points.
    for (auto [x, y] :
         {std::pair{r.x1 - 1, r.y1}, {r.x2 + 1, r.y2}, {r.x1, r.y1 - 1}, {r.x2, r.y2 + 1}})
      EXPECT_NE(canvas.at(x, y), c_white) << c.control << " " << x << "," << y;
  }
}

TEST(Flash, AFadingFlashEndsWithItsScreen) {
  Harness h;
  h.press(220, 400);
  // Only one frame of the fade has passed, so the flash is gone because its screen ended and not
  // because it ran out.
  h.press(130, 10);  // Rolls
  EXPECT_EQ(h.game().find<ObjectClick>(), nullptr);
}

TEST(Presses, AnyPressAnywhereWithAnyButtonNeverBreaksTheGame) {
  Harness h;
  // The seed is fixed so that a failing run can be repeated.
  std::mt19937 rng(7);
  // The ranges reach past the edges of the screen, negative positions included. Of the five kinds,
  // 3 is a frame without a press, 0 is left, 1 is right, and both 2 and 4 are middle.
  std::uniform_int_distribution<int> x(-20, 280), y(-20, 500), b(0, 4);
  for (int i = 0; i < 4000; ++i) {
    const int kind = b(rng);
    if (kind == 3) {
      h.frames(1);
    } else {
      h.press(x(rng), y(rng),
              kind == 0   ? Button::left
              : kind == 1 ? Button::right
                          : Button::middle);
    }
    // Checked after every action, so a failure stops at the press that broke a limit and not at
    // the end of the run.
    const GlobalState& g = h.state();
    ASSERT_GE(g.diceamount, 1);
    ASSERT_LE(g.diceamount, 40);
    ASSERT_GE(g.dcustomn, 1);
    ASSERT_LE(g.dcustomn, 40);
  }
}

// A question in the notice is answered once, by the choice pressed; any
// later notice ends it.
TEST(NoticeChoices, AnAnswerReachesItsAskerOnceAndANewNoticeEndsTheQuestion) {
  // Declared before the harness, so it outlives the game that is given a reference to it.
  struct Asker : ChoiceStep {
    std::vector<std::size_t> heard;
    void choose(Game&, std::size_t i) override { heard.push_back(i); }
  } asker;
  Harness h;
  h.game().offer_choices("Keep it?", {"Keep", "Drop"}, asker);
  EXPECT_EQ(h.game().notice().choices, (std::vector<std::string>{"Keep", "Drop"}));
  ASSERT_FALSE(h.announcer.lines.empty());
  EXPECT_EQ(h.announcer.lines.back(), "Keep it? Keep or Drop") << "a listener hears the question";
  // Only 0 and 1 are on offer. An index past the end is refused without ending the question, so
  // the answer on the next line still counts.
  EXPECT_FALSE(h.face().choose(2));
  EXPECT_TRUE(h.face().choose(1));
  // The first answer closed the question, so the same choice is refused and the asker hears
  // nothing more.
  EXPECT_FALSE(h.face().choose(1));
  EXPECT_EQ(asker.heard, std::vector<std::size_t>{1});
  EXPECT_TRUE(h.game().notice().choices.empty());

  h.game().offer_choices("Again?", {"Yes"}, asker);
  h.game().set_notice("Something else");
  // Choice 0 was valid for "Again?", but the plain notice has taken its place and offers none. The
  // asker's list still holds just the one answer from before.
  EXPECT_FALSE(h.face().choose(0));
  EXPECT_EQ(asker.heard.size(), 1u);
}

}  // namespace
}  // namespace rollbook
