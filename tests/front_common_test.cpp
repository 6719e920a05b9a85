// The mechanics every front end shares (src/front/common): the press queue,
// the held-key frame, focus following, the close question's flow, the
// prompt's session and the window's keys, driven headless.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "front/common/close_question.hpp"
#include "front/common/focus_follow.hpp"
#include "front/common/frame_turns.hpp"
#include "front/common/held_frame.hpp"
#include "front/common/latin1.hpp"
#include "front/common/memory_stores.hpp"
#include "front/common/press_queue.hpp"
#include "front/common/utf8_locale.hpp"
#include "front/common/window_keys.hpp"
#include "front/common/window_view.hpp"
#include "front/headless/headless.hpp"
#include "sheet/check_table.hpp"
#include "shell/close_autosave.hpp"
#include "shell/notice_choices.hpp"
#include "shell/prompt_session.hpp"

namespace rollbook {
namespace {

using headless::Harness;

// The y shared by presses on the tab bar; the x picks the tab, such as 130 for the rolls screen
// and 180 for the stats screen.
constexpr int tab_y = 10;
// A save with one profile whose strength is 14, so a harness started with it has nothing unsaved
// until a test changes a value.
const std::string one_profile = "[Save]\nprofile=1\n[Save1]\nstrength=14\n";

// Raised strength on the stats screen: a change not saved.
void change_something(Harness& h) {
  // The order matters: the first press opens the stats screen, and the second lands on strength's
  // plus there. On another screen the same point would not raise strength.
  h.press(180, tab_y);
  h.press(215, 71);
}

TEST(PressQueue, HandsOutPressesInOrderEachWithItsHeldChoice) {
  PressQueue q;
  EXPECT_TRUE(q.empty());
  q.push(Pointer{1, 2, true, true});
  q.push({Pointer{3, 4, false, true}, RollMode::advantage});
  q.push(Pointer{5, 6, true, true});
  EXPECT_EQ(q.size(), 3u);
  // Declarators in one declaration are initialised from left to right, so a takes the oldest press
  // and c the newest.
  const QueuedPress a = q.pop(), b = q.pop(), c = q.pop();
  EXPECT_EQ(std::vector<int>({a.pointer.x, b.pointer.x, c.pointer.x}), std::vector<int>({1, 3, 5}));
  EXPECT_FALSE(a.held);
  EXPECT_EQ(b.held, RollMode::advantage);
  EXPECT_FALSE(b.pointer.left);
  EXPECT_FALSE(c.held);
  EXPECT_TRUE(q.empty());
  // With none waiting a frame runs with no press at all.
  const QueuedPress none = q.pop();
  EXPECT_FALSE(none.pointer.any);
  EXPECT_FALSE(none.held);
}

TEST(HeldFrame, TheHeldChoiceRollsThatPressAloneAndIsThenGone) {
  const CheckLayout& stealth = check_rows[16];
  struct Case {
    const char* what;
    RollMode before;
    std::optional<RollMode> held;
    bool on_a_check;
    std::size_t dice;  // d20s rolled
    RollMode after;
  };
  const Case cases[] = {
      {"nothing held", RollMode::normal, std::nullopt, true, 1, RollMode::normal},
      {"Shift on a check", RollMode::normal, RollMode::advantage, true, 2, RollMode::normal},
      {"Ctrl on a check", RollMode::normal, RollMode::disadvantage, true, 2, RollMode::normal},
      // The press rolls no d20: the choice set by a key is kept, not lost.
      {"Shift off a check", RollMode::disadvantage, RollMode::advantage, false, 0,
       RollMode::disadvantage},
      {"Shift over a choice set by a key", RollMode::disadvantage, RollMode::advantage, true, 2,
       RollMode::normal},
  };
  for (const Case& c : cases) {
    Harness h;
    h.press(130, tab_y);  // the rolls screen
    h.frames(20);
    h.game().table_rules().set_mode(c.before);
    h.random.push({11, 12});
    const std::size_t asked = h.random.asked.size();
    const Pointer p = c.on_a_check ? Pointer{stealth.row.cx(), stealth.row.cy(), true, true}
                                   : Pointer{2, 470, true, true};
    frame_with(h.face(), {p, c.held});
    h.frames(20);
    EXPECT_EQ(h.random.asked.size() - asked, c.dice) << c.what;
    EXPECT_EQ(h.game().table_rules().mode(), c.after) << c.what;
  }
  EXPECT_EQ(held_mode_of(true, true), RollMode::advantage);
  EXPECT_EQ(held_mode_of(false, true), RollMode::disadvantage);
  EXPECT_FALSE(held_mode_of(false, false));
}

// Keeps the order given, which is the order in which FocusMove::next steps through the controls.
ControlList controls(std::initializer_list<std::pair<const char*, Box>> items) {
  ControlList l;
  for (const auto& [name, rect] : items) l.add(name, rect);
  return l;
}

TEST(FocusFollow, TheFirstKeyShowsTheRingAndTheFocusKeepsItsControl) {
  const Box a{0, 0, 9, 9}, b{20, 0, 29, 9}, c{40, 0, 49, 9};
  FocusFollow f(controls({{"A", a}, {"B", b}, {"C", c}}));
  EXPECT_EQ(f.lit(), nullptr);
  // With nothing focused yet, the first move lands on A and does not step past it to B.
  f.move(FocusMove::next);
  ASSERT_NE(f.focused(), nullptr);
  EXPECT_EQ(f.focused()->name, "A");
  f.move(FocusMove::next);
  EXPECT_EQ(f.focused()->name, "B");
  ASSERT_NE(f.lit(), nullptr);
  EXPECT_EQ(*f.lit(), b);
  // A press hides the ring; the next key only shows it again where it was.
  f.hide_ring();
  EXPECT_EQ(f.lit(), nullptr);
  f.move(FocusMove::next);
  EXPECT_EQ(f.focused()->name, "B");
  // The list changes: the focus stays on B, wherever it went.
  f.update(controls({{"C", c}, {"B", b}}));
  // Counted from 0 in the new list {C, B}. The focus is matched by name across the update, so B is
  // still the focused control although A is gone and C now stands before it.
  EXPECT_EQ(f.index(), 1);
  EXPECT_EQ(f.focused()->name, "B");
  // Every control gone: nothing is focused, nothing lit.
  f.update(ControlList{});
  EXPECT_EQ(f.focused(), nullptr);
  EXPECT_EQ(f.lit(), nullptr);
}

TEST(CloseQuestion, EachAnswerIsCarriedOut) {
  struct Case {
    const char* what;
    bool changed;
    CloseReply reply;
    bool save_fails;
    CloseOutcome outcome;
    bool saved;  // Save.sav written
    bool autosave;
  };
  const Case cases[] = {
      {"nothing unsaved: no question, the end", false, {}, false, CloseOutcome::end, false, false},
      {"no answer yet", true, {}, false, CloseOutcome::stay, false, false},
      {"Cancel", true, {CloseAnswer::cancel}, false, CloseOutcome::stay, false, false},
      {"Discard", true, {CloseAnswer::discard}, false, CloseOutcome::end, false, false},
      {"Save", true, {CloseAnswer::save}, false, CloseOutcome::end, true, false},
      {"Save, and from now on automatically",
       true,
       {CloseAnswer::save, true},
       false,
       CloseOutcome::end,
       true,
       true},
      {"Save that fails: the window stays, saying why",
       true,
       {CloseAnswer::save},
       true,
       CloseOutcome::stay,
       false,
       false},
  };
  for (const Case& c : cases) {
    Harness h(one_profile);
    h.frames(1);
    if (c.changed) change_something(h);
    ASSERT_EQ(h.face().unsaved(), c.changed) << c.what;
    if (c.save_fails) h.store.fail = StoreFailure::full;
    const int writes = h.store.writes;
    const std::optional<std::string> before = h.store.bytes;
    EXPECT_EQ(close_with(h.face(), c.reply), c.outcome) << c.what;
    EXPECT_EQ(h.store.bytes != before, c.saved) << c.what;
    if (!c.saved && !c.save_fails) {
      EXPECT_EQ(h.store.writes, writes) << c.what;
    }
    EXPECT_EQ(h.game().unsaved(), c.changed && !c.saved) << c.what;
    EXPECT_EQ(h.game().autosave(), c.autosave) << c.what;
    if (c.save_fails) {
      EXPECT_TRUE(h.game().notice().is_error) << c.what;
    }
  }
}

TEST(CloseQuestion, PressesOnTheQuestionAnswerIt) {
  Harness h(one_profile);
  h.frames(1);
  struct Case {
    bool autosave;
    Box at;
    CloseAnswer answer;
    bool always;
  };
  const Case cases[] = {
      {false, close_save, CloseAnswer::save, false},
      {false, close_discard, CloseAnswer::discard, false},
      {false, close_cancel, CloseAnswer::cancel, false},
      {false, close_autosave, CloseAnswer::save, true},
      // While it saves by itself the item is not shown, and a press there is no answer.
      {true, close_autosave, CloseAnswer::none, false},
      {false, Box{0, 0, 0, 0}, CloseAnswer::none, false},
  };
  for (const Case& c : cases) {
    h.face().set_autosave(c.autosave);
    const CloseReply r = h.face().close_reply_at(c.at.cx(), c.at.cy());
    EXPECT_EQ(r.answer, c.answer) << c.at.cx() << "," << c.at.cy();
    EXPECT_EQ(r.always, c.always) << c.at.cx() << "," << c.at.cy();
  }
  h.state().profile = 3;
  EXPECT_EQ(h.face().close_question(), "Profile 3 has changes not saved");
  h.state().profile = 2.5;  // no profile of its own: the first
  EXPECT_EQ(h.face().close_question(), "Profile 1 has changes not saved");
}

TEST(CloseQuestion, KeysAnswerItAndOthersDoNot) {
  Harness h(one_profile);
  h.frames(1);
  struct Case {
    bool autosave;
    int key;
    CloseAnswer answer;
    bool always;
  };
  const Case cases[] = {
      {false, key_escape, CloseAnswer::cancel, false},
      {false, key_enter, CloseAnswer::save, false},
      {false, 's', CloseAnswer::save, true},
      // While it saves by itself S offers nothing more.
      {true, 's', CloseAnswer::none, false},
      {true, key_enter, CloseAnswer::save, false},
      {false, 'd', CloseAnswer::none, false},
      {false, key_space, CloseAnswer::none, false},
      {false, 'S', CloseAnswer::none, false},  // key codes are lower-case
  };
  for (const Case& c : cases) {
    h.face().set_autosave(c.autosave);
    const CloseReply r = close_reply_to_key(h.face(), c.key);
    EXPECT_EQ(r.answer, c.answer) << c.key << " autosave " << c.autosave;
    EXPECT_EQ(r.always, c.always) << c.key << " autosave " << c.autosave;
  }
}

TEST(Latin1, KeepsWhatLatin1HoldsAndMarksTheRest) {
  const struct {
    const char* utf8;
    const char* latin1;
  } cases[] = {
      {"Rollbook", "Rollbook"},
      {"", ""},
      {"caf\xc3\xa9 \xc2\xa0x", "caf\xe9 \xa0x"},                 // é and a no-break space
      {"\xc3\xbf", "\xff"},                                       // the last of Latin-1
      {"\xc4\x80", "?"},                                          // one past it
      {"Profile 1 \xe2\x80\x94 Stealth", "Profile 1 ? Stealth"},  // an em dash
      {"\xf0\x9f\x8e\xb2!", "?!"},                                // four bytes, one mark
      {"a\xc3", "a?"},                                            // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(latin1(c.utf8), c.latin1) << c.utf8;
}

TEST(FrameTurns, AFrameRunsFirstThenOnlyForAPressOrAChange) {
  Harness h(one_profile);
  FrameTurns turns;
  PressQueue presses;
  EXPECT_FALSE(turns.asleep(h.face(), presses)) << "start-up has drawn nothing yet";
  turns.ran();
  h.frames(1);
  ASSERT_TRUE(h.face().idle());
  EXPECT_TRUE(turns.asleep(h.face(), presses));
  EXPECT_FALSE(turns.due(presses));
  turns.take(Act::repaint);  // a History shown: drawn again, no frame
  EXPECT_TRUE(turns.repaint);
  EXPECT_TRUE(turns.asleep(h.face(), presses));
  EXPECT_FALSE(turns.due(presses));
  turns.take(Act::none);
  EXPECT_FALSE(turns.due(presses));
  turns.take(Act::frame);  // an Undo between frames
  EXPECT_FALSE(turns.asleep(h.face(), presses));
  EXPECT_TRUE(turns.due(presses));
  turns.ran();
  EXPECT_FALSE(turns.repaint);
  EXPECT_FALSE(turns.due(presses));
  presses.push(Pointer{1, 2, true, true});
  EXPECT_FALSE(turns.asleep(h.face(), presses));
  EXPECT_TRUE(turns.due(presses));
}

TEST(WindowScale, TwiceTheCanvasWhereItFitsElseOnce) {
  const int w = Canvas::width, ht = Canvas::height;
  const struct {
    int usable_w, usable_h, scale;
  } cases[] = {
      {2 * w, 2 * ht, 2},
      {2 * w - 1, 2 * ht, 1},
      {2 * w, 2 * ht - 1, 1},
      {10 * w, 10 * ht, 2},  // never above twice
      {w, ht, 1},
      {w - 1, ht - 1, 1},  // never below 1x
      {0, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(window_scale_to_fit(c.usable_w, c.usable_h), c.scale)
        << c.usable_w << "x" << c.usable_h;
}

TEST(Utf8Locale, OnlyTheCharacterTypeBecomesUtf8) {
  const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);
  if (use_utf8_characters()) {
    // An em dash, three bytes, reads as the one character it is.
    wchar_t dash[2] = {};
    EXPECT_EQ(std::mbstowcs(dash, "\xe2\x80\x94", 2), 1u);
    EXPECT_EQ(dash[0], static_cast<wchar_t>(0x2014));
    EXPECT_GT(MB_CUR_MAX, 1u);
  } else {
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  }
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numbers) << "numbers keep their locale";
  std::setlocale(LC_CTYPE, "C");
}

// GCC 12 warns falsely of an optional copied after its reset, once inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST(MemoryStores, KeepTheBytesOrSayThereIsNowhere) {
  InMemoryStore memory("[Save]\n");
  EXPECT_EQ(memory.read(), "[Save]\n");
  EXPECT_TRUE(memory.replace("x"));
  EXPECT_EQ(memory.read(), "x");
  memory.remove();
  EXPECT_EQ(memory.read(), std::nullopt);
  NowhereStore nowhere;
  EXPECT_FALSE(nowhere.replace("x"));
  EXPECT_EQ(nowhere.read(), std::nullopt);
  EXPECT_EQ(nowhere.failure(), StoreFailure::nowhere);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The last argument of each call is a time in milliseconds, which drives the caret. Each block
// starts a new session because a session ends with its first Enter, OK, Cancel or Escape. A
// cancelled session is done but has no answer, which keeps it apart from an empty text entered on
// purpose.
TEST(PromptSession, EditsAndEndsAsThePromptDoes) {
  using Key = PromptSession::Key;
  {
    PromptSession s("abc", 0);
    s.type("x", 10);  // the default starts selected: typing replaces it
    s.key(Key::enter, 20);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(s.answer(), "x");
  }
  {
    PromptSession s("abc", 0);
    // End drops the starting selection and puts the caret after the c, so Backspace takes one
    // character and leaves "ab". Without it Backspace would meet the whole text selected.
    s.key(Key::end, 0);
    s.key(Key::backspace, 0);
    s.press(prompt_ok.cx(), prompt_ok.cy(), 0);
    EXPECT_EQ(s.answer(), "ab");
  }
  {
    PromptSession s("abc", 0);
    s.press(prompt_cancel.cx(), prompt_cancel.cy(), 0);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(s.answer(), std::nullopt);
  }
  {
    PromptSession s("abc", 0);
    s.press(0, 0, 0);  // beside the panel: nothing
    EXPECT_FALSE(s.done());
    s.key(Key::escape, 0);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(s.answer(), std::nullopt);
  }
}

TEST(PromptSession, DrawsOnlyWhenSomethingChangedAndTheCaretBlinks) {
  const Canvas under;
  PromptSession s("", 1000);
  // picture hands back a canvas when there is something new to show and nullptr when the last one
  // still holds, so the second call in a row gives nullptr.
  EXPECT_NE(s.picture(under, "Roll:"), nullptr);
  EXPECT_EQ(s.picture(under, "Roll:"), nullptr);
  // The caret flips every 500 ms from the start at 1000, so at 1100 there are 400 ms left until
  // 1500. The tick at 1499 therefore changes nothing and the one at 1500 asks for a redraw.
  EXPECT_EQ(s.wait_ms(1100), 400);
  s.tick(1499);
  EXPECT_EQ(s.picture(under, "Roll:"), nullptr);
  s.tick(1500);
  EXPECT_EQ(s.wait_ms(1500), 500);
  EXPECT_NE(s.picture(under, "Roll:"), nullptr);
  // Typing keeps the caret lit: the blink starts again from the key.
  s.type("d", 1700);
  // The key at 1700 moves the next flip to 2200. Had the old rhythm gone on, it would have come at
  // 2000 and the wait would be 300.
  EXPECT_EQ(s.wait_ms(1700), 500);
  EXPECT_NE(s.picture(under, "Roll:"), nullptr);
  s.key(PromptSession::Key::end, 1800);  // the caret is there already: no redraw
  EXPECT_EQ(s.picture(under, "Roll:"), nullptr);
}

// Answers in order; with none left, a cancel.
struct FakePrompt : AskingPrompt {
  std::string ask(std::string_view caption, std::string_view initial) override {
    captions.emplace_back(caption);
    // The empty test must come first, since front() on an empty deque is undefined. A nullopt
    // entry and an empty queue both count as a cancel, and the caller then gets its initial text
    // back, so cancelled() must be asked to tell the two outcomes apart.
    cancelled_ = answers.empty() || !answers.front();
    std::string a = cancelled_ ? std::string(initial) : *answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
  bool cancelled() const override { return cancelled_; }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> captions;
  bool cancelled_ = false;
};

// With fails set, a copy gives its reason through why and leaves copied as it was, so a test can
// still see the last text that went through.
struct FakeClipboard : Clipboard {
  bool copy(const std::string& text, std::string& why) override {
    if (fails)
      why = "no clipboard";
    else
      copied = text;
    return !fails;
  }
  bool fails = false;
  std::string copied;
};

struct WindowKeys : testing::Test {
  explicit WindowKeys(const std::string& file = one_profile) : h(file) { h.frames(1); }
  Act key(int k, bool shift = false, bool ctrl = false) {
    return window_key(view, h.face(), KeyPress{k, shift, ctrl}, prompt, clipboard, std::nullopt,
                      presses);
  }
  Harness h;
  WindowView view{h.face()};
  FakePrompt prompt;
  FakeClipboard clipboard;
  PressQueue presses;
};

TEST_F(WindowKeys, TheTableKeysSetTheChoiceAndAskForARoll) {
  EXPECT_EQ(key('a'), Act::repaint);
  EXPECT_EQ(h.game().table_rules().mode(), RollMode::advantage);
  // The same key switches the choice off again when it is already set.
  EXPECT_EQ(key('a'), Act::repaint);
  EXPECT_EQ(h.game().table_rules().mode(), RollMode::normal);
  // With Ctrl held A is no table key.
  EXPECT_EQ(key('a', false, true), Act::none);
  EXPECT_EQ(h.game().table_rules().mode(), RollMode::normal);
  // A text that is no roll is asked again with what is wrong.
  prompt.answers = {"zz", std::nullopt};
  EXPECT_EQ(key('r'), Act::repaint);
  // The first ask gets "zz", which is refused, and the second gets the cancel, which ends the
  // asking. Without the nullopt entry the fake would cancel just the same.
  ASSERT_EQ(prompt.captions.size(), 2u);
  EXPECT_EQ(prompt.captions[0], "Roll:");
  EXPECT_NE(prompt.captions[1], "Roll:");
  // rfind from position 0 is a test of the beginning: the second caption is "Roll: " followed by
  // the reason.
  EXPECT_EQ(prompt.captions[1].rfind("Roll: ", 0), 0u);
}

TEST_F(WindowKeys, TheHistoryShowsCopiesAndHides) {
  h.press(190, 100);  // a roll of a die: an entry in the History
  h.frames(20);
  ASSERT_FALSE(h.game().history().entries().empty());
  EXPECT_EQ(key('h'), Act::repaint);
  EXPECT_TRUE(view.history_shown);
  const bool autosave = h.game().autosave();
  EXPECT_EQ(key('s'), Act::none);  // S is no switch over the History
  EXPECT_EQ(h.game().autosave(), autosave);
  EXPECT_EQ(key('c'), Act::repaint);
  EXPECT_FALSE(clipboard.copied.empty());
  EXPECT_EQ(h.game().notice().text, "Copied: " + clipboard.copied);
  clipboard.fails = true;
  key('c');
  // The reason shown is the text the clipboard put in why.
  EXPECT_EQ(h.game().notice().text, "Not copied: no clipboard");
  EXPECT_TRUE(h.game().notice().is_error);
  EXPECT_EQ(key(key_escape), Act::repaint);
  EXPECT_FALSE(view.history_shown);
}

TEST_F(WindowKeys, ATypedRollRunsTheFrameThatKeepsTheHistory) {
  prompt.answers = {"1d20"};
  EXPECT_EQ(key('r'), Act::frame);
  ASSERT_FALSE(h.game().history().entries().empty());
  h.frames(1);
  h.wait_ms(1000);
  EXPECT_TRUE(h.history.bytes.has_value()) << "kept a second after it";
}

TEST_F(WindowKeys, DeleteOverTheHistoryAsksToClearItAClickClearsAndCtrlZBringsItBack) {
  h.press(190, 100);  // a roll of a die: an entry in the History
  h.frames(20);
  const std::size_t made = h.game().history().entries().size();
  ASSERT_GT(made, 0u);
  key(key_delete);
  EXPECT_TRUE(h.game().notice().choices.empty()) << "Delete clears nothing under the canvas";
  key('h');
  EXPECT_EQ(key(key_delete), Act::frame);
  EXPECT_FALSE(view.history_shown) << "the History would cover the question";
  const Notice& asked = h.game().notice();
  ASSERT_EQ(asked.choices, (std::vector<std::string>{"Clear", "Keep"}));
  EXPECT_EQ(h.game().history().entries().size(), made) << "nothing goes before the answer";
  // The window shows the question, where a click answers it.
  const Box* ring = nullptr;
  view.picture(h.face(), ring);
  const Box clear = notice_choice_box(0, asked.choices.size());
  EXPECT_EQ(
      view.press(h.face(), Pointer{clear.cx(), clear.cy(), true, true}, std::nullopt, presses),
      Act::frame);
  EXPECT_TRUE(h.game().history().entries().empty());
  EXPECT_EQ(key('z', false, true), Act::frame);
  EXPECT_EQ(h.game().history().entries().size(), made);
}

TEST_F(WindowKeys, TabShowsTheRingFirstAndEnterPressesTheFocusedControl) {
  // With a single control, Tab and then Shift+Tab would prove nothing about moving there and back.
  ASSERT_GT(h.face().controls().size(), 1u);
  EXPECT_EQ(key(key_tab), Act::repaint);
  const Control* first = view.focus.focused();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(view.focus.lit(), nullptr);
  key(key_tab);
  key(key_tab, true);  // Shift+Tab: back
  ASSERT_NE(view.focus.focused(), nullptr);
  EXPECT_EQ(view.focus.focused()->name, first->name);
  // Enter does not press the control itself: it queues a left press at the centre of the focused
  // box, to be taken by a later frame, so there is nothing to repaint yet.
  EXPECT_EQ(key(key_enter), Act::none);
  ASSERT_EQ(presses.size(), 1u);
  const QueuedPress p = presses.pop();
  EXPECT_EQ(p.pointer.x, view.focus.focused()->rect.cx());
  EXPECT_EQ(p.pointer.y, view.focus.focused()->rect.cy());
  EXPECT_TRUE(p.pointer.left);
}

TEST_F(WindowKeys, SSwitchesSavingByItselfAndCtrlZTakesTheUndo) {
  const bool before = h.game().autosave();
  EXPECT_EQ(key('s'), Act::frame);
  EXPECT_NE(h.game().autosave(), before);
  // The notice names the new state, so the text is picked by the opposite of what autosave was
  // before the key.
  EXPECT_EQ(h.game().notice().text, before ? "Save automatically: off (S turns it on)"
                                           : "Save automatically: on (S turns it off)");
  EXPECT_EQ(key('z', false, true), Act::none) << "no Undo offered";
}

// Four profiles, each saved with a name of its own.
struct ProfileKeys : WindowKeys {
  ProfileKeys()
      : WindowKeys(
            "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Kestrel\"\n[Save2]\nprofilename2=\"Brom\"\n"
            "[Save3]\nprofilename3=\"Ash\"\n[Save4]\nprofilename4=\"Wren\"\nstrength=8\n") {}
};

// P shows the profile list by name; a digit picks that profile and closes
// the list, 4 as well as 1. A digit that names no profile picks nothing and
// the list keeps the keyboard until Escape.
TEST_F(ProfileKeys, PThenADigitPicksThatProfile) {
  EXPECT_EQ(key('p'), Act::repaint);
  EXPECT_TRUE(view.panels.profiles);
  EXPECT_EQ(key('4'), Act::frame);
  h.frames(1);
  EXPECT_FALSE(view.panels.profiles);
  EXPECT_EQ(h.state().profile, 4);
  EXPECT_EQ(current_profile_name(h.state()), "Wren");
  EXPECT_EQ(h.state().strength, 8);

  key('p');
  EXPECT_EQ(key('1'), Act::frame);
  h.frames(1);
  EXPECT_EQ(h.state().profile, 1);
  EXPECT_EQ(current_profile_name(h.state()), "Kestrel");

  for (const int none : {'0', '5', 'x'}) {
    key('p');
    EXPECT_EQ(key(none), Act::repaint) << static_cast<char>(none);
    EXPECT_TRUE(view.panels.profiles) << static_cast<char>(none);
    EXPECT_EQ(h.state().profile, 1) << static_cast<char>(none);
    EXPECT_EQ(key(key_escape), Act::repaint);
    EXPECT_FALSE(view.panels.profiles);
  }
}

// K shows the attacks panel: N asks a new one's name, to-hit and damage, a
// digit rolls it, X asks which to delete; B shows the bonuses, whose digits
// set a chip waiting and take it back. Each panel keeps the keyboard.
TEST_F(WindowKeys, KMakesAndRollsAnAttackAndBSetsTheChips) {
  EXPECT_EQ(key('k'), Act::repaint);
  EXPECT_TRUE(view.panels.attacks);
  prompt.answers = {"Axe", "", "1d1+2"};
  EXPECT_EQ(key('n'), Act::frame);
  EXPECT_EQ(prompt.captions,
            (std::vector<std::string>{"Attack name:", "To hit (like 1d20+5; empty: always hits):",
                                      "Damage (like 1d8+3):"}));
  EXPECT_EQ(h.state().attacks[0], (Attack{"Axe", "", "1d1+2"}));
  EXPECT_EQ(key('1'), Act::frame);
  EXPECT_EQ(h.game().history().entries().front().line, "Axe: damage 3 (1d1: 1; +2)");
  EXPECT_EQ(view.panels.said, "Axe: damage 3 (1d1: 1; +2)");
  EXPECT_EQ(key('2'), Act::repaint) << "no attack 2: nothing to roll";
  EXPECT_EQ(view.panels.said, "No attack 2");
  // A to-hit that is no roll ends the asking and says why.
  prompt.captions.clear();
  prompt.answers = {"1", "1d20+5 attack"};
  key('e');
  EXPECT_EQ(prompt.captions.size(), 2u);
  EXPECT_EQ(view.panels.said.rfind("To hit: ", 0), 0u) << view.panels.said;
  EXPECT_EQ(key('a'), Act::repaint) << "A is the panel's, not the choice";
  EXPECT_EQ(h.game().table_rules().mode(), RollMode::normal);
  EXPECT_EQ(key('b'), Act::repaint) << "B waits while the attacks show";
  EXPECT_FALSE(view.panels.bonuses);
  EXPECT_EQ(key(key_escape), Act::repaint);
  EXPECT_FALSE(view.panels.shown());

  EXPECT_EQ(key('b'), Act::repaint);
  EXPECT_TRUE(view.panels.bonuses);
  key('1');
  key('3');
  EXPECT_EQ(view.panels.said, "Next d20 test: Bless, Bane");
  key('1');
  prompt.answers = {"-11", "+4"};
  key('f');
  EXPECT_EQ(view.panels.said, "A flat bonus is a whole number from -10 to 10; nothing changed");
  key('f');
  EXPECT_EQ(view.panels.said, "Next d20 test: Bane, +4");
  key('0');
  EXPECT_FALSE(h.game().table_rules().chips().any());
  EXPECT_EQ(key('b'), Act::repaint);
  EXPECT_FALSE(view.panels.shown());
  EXPECT_EQ(key('k'), Act::repaint);
  prompt.answers = {"1"};
  EXPECT_EQ(key('x'), Act::frame);
  EXPECT_FALSE(h.state().attacks[0].used());
}

// The caster's panel on M: slots spent by their level's digit, maximums
// and the rest asked, A passed through for the spell attack, and the panel
// drawn over the canvas until M or Escape.
TEST_F(WindowKeys, TheCastersPanelSpendsASlotByItsLevel) {
  EXPECT_EQ(key('m'), Act::repaint);
  EXPECT_TRUE(view.panels.caster);
  prompt.answers = {"4 3", "wis", "Bless"};
  key('s');
  EXPECT_EQ(prompt.captions.back(), "Slot maximums, level 1 first (4 3 2):");
  key('2');
  EXPECT_EQ(view.panels.said, "Level 2 slot spent: 2 of 3 left");
  key('b');
  EXPECT_EQ(h.state().caster.spellability, 5);
  key('n');
  EXPECT_EQ(h.face().shown().caster.concentration_line, "Concentrating: Bless");
  prompt.answers = {"12"};
  key('r');
  EXPECT_EQ(view.panels.said, "slot_restore: 12 is not from 1 to 9");
  key('a');
  EXPECT_EQ(h.game().table_rules().mode(), RollMode::advantage) << "A is the table's";
  EXPECT_TRUE(view.panels.caster);
  h.random.push({9, 3});
  key('v');
  EXPECT_EQ(view.panels.said, "Spell attack: 11 (adv 9 / 3, +2)");
  key('t');
  EXPECT_TRUE(view.panels.caster) << "the panel keeps the table's keys while it shows";
  const Canvas& drawn = h.face().window_picture(view.panels, false);
  EXPECT_FALSE(std::equal(drawn.data(), drawn.data() + Canvas::width * Canvas::height * 4,
                          h.face().canvas().data()));
  EXPECT_EQ(key(key_escape), Act::repaint);
  EXPECT_FALSE(view.panels.caster);
  EXPECT_EQ(h.state().caster.slotused[1], 1);
}

}  // namespace
}  // namespace rollbook
