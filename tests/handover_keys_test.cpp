// The window's handover keys: O hands over to the clipboard and a file, I
// takes in what the clipboard holds, and the panel's keys pick and take.
#include <gtest/gtest.h>

#include "front/common/handover_keys.hpp"
#include "front/common/native/zlib_deflate.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::MemoryStore;

const std::string save =
    "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Kestrel\"\nstrength=14\ncharisma=10\n";

// One clipboard for each window: copy keeps the text and reports success, and paste gives it back,
// or nothing while held is empty. No text passes between devices by itself, so a test carries it
// over by assigning one held to the other.
struct HeldClipboard : Clipboard {
  bool copy(const std::string& text, std::string&) override {
    held = text;
    return true;
  }
  std::optional<std::string> paste() override { return held; }
  std::optional<std::string> held;
};

// Answers with `answer`; with none, a cancel.
struct NoPrompt : AskingPrompt {
  // Each call sets cancelled_ anew, so cancelled() speaks of the latest question alone. A cancel
  // still returns the initial text, so only cancelled() tells it from an answer.
  std::string ask(std::string_view, std::string_view initial) override {
    cancelled_ = !answer;
    return answer ? *answer : std::string(initial);
  }
  bool cancelled() const override { return cancelled_; }
  std::optional<std::string> answer;
  bool cancelled_ = true;
};

// One device's window.
struct Window {
  // view points at file and is built from h.face(), so h is declared before view, and a Window
  // must stay where it was made.
  explicit Window(Deflate& z) : h(z, save) {
    h.frames(1);
    view.handover_file = &file;
    view.handover_file_name = "Handover.txt";
  }
  Act key(int k) {
    const Act a = window_key(view, h.face(), KeyPress{k}, prompt, clipboard, std::nullopt, presses);
    h.frames(1);
    return a;
  }
  Harness h;
  WindowView view{h.face()};
  NoPrompt prompt;
  HeldClipboard clipboard;
  PressQueue presses;
  MemoryStore file;
};

TEST(HandoverKeys, OHandsOverAndITakesInWithThePanelsPicks) {
  ZlibDeflate z;
  Window laptop(z), phone(z);
  // Shared once: into profile 1 by name, as N steps there from the empty one offered.
  EXPECT_EQ(laptop.key('o'), Act::frame);
  ASSERT_TRUE(laptop.clipboard.held);
  EXPECT_EQ(laptop.file.bytes, *laptop.clipboard.held + "\n");
  EXPECT_TRUE(laptop.view.panels.handover);
  EXPECT_EQ(laptop.view.panels.said, "On the clipboard; in Handover.txt");
  EXPECT_EQ(laptop.key(key_escape), Act::repaint);
  EXPECT_FALSE(laptop.view.panels.handover);
  phone.clipboard.held = laptop.clipboard.held;
  phone.key('i');
  EXPECT_EQ(phone.h.face().shown().handover.take_target, 2);
  // Each n moves the target on by one and wraps after profile 4: 2, 3, 4, 1.
  phone.key('n');
  phone.key('n');
  phone.key('n');
  EXPECT_EQ(phone.h.face().shown().handover.take_target, 1);
  phone.key(key_enter);
  EXPECT_FALSE(phone.view.panels.handover);

  // The first take left both devices with a shared base, in which charisma is 10 and strength 14.
  // Charisma now differs from it on both sides, 13 and 8, and becomes the one conflict; strength
  // moved on the laptop alone, so it needs no pick.
  laptop.h.state().charisma = 13;
  laptop.h.state().strength = 15;
  laptop.h.frames(1);
  phone.h.state().charisma = 8;
  phone.h.frames(1);
  laptop.key('o');
  phone.clipboard.held = laptop.clipboard.held;
  phone.key('i');
  const HandoverShown& h = phone.h.face().shown().handover;
  ASSERT_TRUE(h.take_open);
  ASSERT_EQ(h.take_conflicts.size(), 1u);
  // The panel keeps the keyboard: A sets no advantage under it.
  phone.key('a');
  EXPECT_EQ(phone.h.game().table_rules().mode(), RollMode::normal);
  // The key 1 flips the first conflict between the two sides, while e picks the other device's
  // value; after on, off and e, the pick is there, and Enter takes 13.
  phone.key('1');
  EXPECT_TRUE(phone.h.face().shown().handover.take_conflicts[0].there_picked);
  phone.key('1');
  EXPECT_FALSE(phone.h.face().shown().handover.take_conflicts[0].there_picked);
  phone.key('e');
  EXPECT_TRUE(phone.h.face().shown().handover.take_conflicts[0].there_picked);
  // The panel draws over the canvas.
  const Canvas& shown = phone.h.face().window_picture(phone.view.panels, false);
  const std::size_t bytes = std::size_t{Canvas::width} * Canvas::height * 4;
  EXPECT_FALSE(std::equal(shown.data(), shown.data() + bytes, phone.h.face().canvas().data()));
  phone.key(key_enter);
  EXPECT_EQ(phone.h.state().charisma, 13);
  EXPECT_EQ(phone.h.state().strength, 15);
  // A settled conflict counts as a change: charisma and strength make the 2.
  EXPECT_EQ(phone.view.panels.said, "Taken in from the Device 4000: Kestrel, 2 changes");
}

TEST(HandoverKeys, RNamesThisDeviceAsTheOtherSeesIt) {
  ZlibDeflate z;
  Window laptop(z), phone(z);
  laptop.key('o');
  laptop.prompt.answer = "laptop";
  laptop.key('r');
  EXPECT_EQ(laptop.view.panels.said, "This device is the laptop");
  laptop.prompt.answer.reset();
  laptop.key('r');  // cancelled: the name stays
  EXPECT_EQ(laptop.h.face().shown().handover.device, "laptop");
  // The first o ran before the device had its name, so the profile is handed over again for the
  // phone to see laptop in the heading.
  laptop.key(key_escape);
  laptop.key('o');
  phone.clipboard.held = laptop.clipboard.held;
  phone.key('i');
  // Searching back from position 0 makes this a prefix test, so the date after the comma plays no
  // part.
  EXPECT_EQ(phone.h.face().shown().handover.take_heading.rfind("From the laptop, ", 0), 0u);
}

TEST(HandoverKeys, AClipboardWithNoHandoverSaysSoAndChangesNothing) {
  ZlibDeflate z;
  Window phone(z);
  phone.clipboard.held = "shopping list";
  phone.key('i');
  EXPECT_EQ(phone.view.panels.said, "This is not a handover. Nothing was changed.");
  EXPECT_FALSE(phone.h.face().shown().handover.take_open);
  phone.key(key_enter);  // nothing waits: Enter takes nothing
  EXPECT_EQ(phone.h.state().strength, 14);
  phone.clipboard.held.reset();
  phone.key(key_escape);
  phone.key('i');
  EXPECT_EQ(phone.view.panels.said, "The clipboard holds no text to take in");
}

}  // namespace
}  // namespace rollbook
