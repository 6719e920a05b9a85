// Two games stand for a laptop and a phone with the same Save.sav: one
// hands a profile over, the other takes it in through the face's commands.
#include <gtest/gtest.h>

#include "app/front_end.hpp"
#include "front/common/native/zlib_deflate.hpp"
#include "front/headless/headless.hpp"
#include "savefile/handover.hpp"

namespace rollbook {
namespace {

using headless::Harness;

const std::string shared_save =
    "[Save]\nprofile=1\n[Save1]\nprofilename1=\"Kestrel\"\nstrength=14\nhp=22\nhpmax=40\n";

// A command, then the frame a front end runs after it.
Said act(Harness& h, std::string_view command, int number = 0, std::string_view text = {}) {
  const Said s = h.face().act(command, number, text);
  h.frames(1);
  return s;
}

struct TwoDevices : ::testing::Test {
  ZlibDeflate z;
  Harness laptop{z, shared_save};
  Harness phone{z, shared_save};

  // Each test on this fixture starts with the devices named and a base in common. With a base, a
  // value changed on one side can be told from one changed on both; a fatal failure here keeps the
  // test body from running.
  void SetUp() override {
    act(laptop, "device_name", 0, "laptop");
    act(phone, "device_name", 0, "phone");
    // The first handover sets the base both share: never seen on the
    // phone, it goes into profile 1 by name, and changes nothing.
    const Said first = take(laptop_text());
    ASSERT_TRUE(first.ok) << first.text;
    EXPECT_TRUE(phone.face().shown().handover.take_no_base);
    EXPECT_EQ(phone.face().shown().handover.take_target, 2);  // an empty profile, offered
    ASSERT_TRUE(act(phone, "take_target", 1).ok);
    // Both saves hold the same text, so against profile 1 nothing differs; the apply still
    // matters, since it records the base.
    EXPECT_TRUE(phone.face().shown().handover.take_changes.empty());
    ASSERT_TRUE(act(phone, "take_apply").ok);
  }
  // Checks with EXPECT, because the ASSERT macros return without a value and cannot stand in a
  // function that returns a string.
  std::string laptop_text() {
    const Said s = act(laptop, "hand_over");
    EXPECT_TRUE(s.ok) << s.text;
    EXPECT_EQ(s.text.rfind("rb1.", 0), 0u) << s.text;
    return s.text;
  }
  Said take(const std::string& text) { return act(phone, "take_in", 0, text); }
  // The member pointer reaches the doubles directly in GlobalState; nested values such as table.hp
  // and those of caster are set by hand, followed by a frame of their own.
  void edit(Harness& h, double GlobalState::*field, double v) {
    h.state().*field = v;
    h.frames(1);
  }
};

// The caster's and the fighter's keys travel too, each listed by name.
TEST_F(TwoDevices, TheCastersAndTheFightersKeysCrossOverByName) {
  laptop.state().caster.slotmax[0] = 4;
  laptop.state().caster.slotused[0] = 1;
  laptop.state().caster.spellability = 5;
  laptop.state().caster.concentration = 1;
  laptop.state().caster.concentrationspell = "Bless";
  laptop.state().attacks[0] = Attack{"Longsword", "1d20+5", "1d8+3"};
  laptop.frames(1);
  ASSERT_TRUE(take(laptop_text()).ok);
  // The vectors are compared in order, and that order is not the one of the assignments above. A
  // text that was empty shows as none, a number as 0, and an attack's three parts count as
  // separate changes: eight lines in all.
  EXPECT_EQ(phone.face().shown().handover.take_changes,
            (std::vector<std::string>{
                "Attack 1 damage none \u2192 1d8+3", "Attack 1 to hit none \u2192 1d20+5",
                "Attack 1 name none \u2192 Longsword", "Concentrating 0 \u2192 1",
                "Concentration spell none \u2192 Bless", "Level 1 slots 0 \u2192 4",
                "Level 1 slots used 0 \u2192 1", "Spellcasting ability 0 \u2192 5"}));
  ASSERT_TRUE(act(phone, "take_apply").ok);
  EXPECT_EQ(phone.state().caster.slotmax[0], 4);
  EXPECT_EQ(phone.state().caster.concentrationspell, "Bless");
  EXPECT_EQ(phone.state().attacks[0], (Attack{"Longsword", "1d20+5", "1d8+3"}));
}

TEST_F(TwoDevices, EachSidesChangesAreKeptAndListedByNameBeforeAnythingChanges) {
  edit(laptop, &GlobalState::strength, 15);
  laptop.state().table.hp = 31;
  laptop.frames(1);
  // Changed on the phone alone, wisdom is neither a change to take nor a conflict: it stays out of
  // the 2 in the heading and is still 12 after the apply and after the undo.
  edit(phone, &GlobalState::wisdom, 12);
  const Said said = take(laptop_text());
  ASSERT_TRUE(said.ok) << said.text;
  const HandoverShown& h = phone.face().shown().handover;
  // Compared with its date and time, so the check relies on the harness's clock giving the same
  // moment on each run.
  EXPECT_EQ(h.take_heading, "From the laptop, Dec 25 20:41: Kestrel, 2 changes");
  EXPECT_EQ(h.take_changes,
            (std::vector<std::string>{"Hit points 22 \u2192 31", "Strength 14 \u2192 15"}));
  EXPECT_TRUE(h.take_conflicts.empty());
  EXPECT_EQ(phone.state().strength, 14);  // nothing yet

  ASSERT_TRUE(act(phone, "take_apply").ok);
  EXPECT_EQ(phone.state().strength, 15);
  EXPECT_EQ(phone.state().table.hp, 31);
  EXPECT_EQ(phone.state().wisdom, 12);
  phone.frames(1);
  EXPECT_TRUE(phone.face().unsaved());
  EXPECT_EQ(phone.store.bytes, shared_save);  // Save.sav changes only by Save
  EXPECT_EQ(phone.face().notice().text, "Taken in from the laptop: Kestrel, 2 changes");

  const std::string handover_before = *phone.handover.bytes;
  ASSERT_TRUE(phone.face().undo());
  EXPECT_EQ(phone.state().strength, 14);
  EXPECT_EQ(phone.state().table.hp, 22);
  EXPECT_EQ(phone.state().wisdom, 12);
  // Undone, the take's base goes with it: the same handover is news again.
  EXPECT_NE(*phone.handover.bytes, handover_before);
  // The text still on show is used instead of laptop_text(), which would hand over afresh: this
  // must be the very text taken before, and it must count neither as already taken nor as stale.
  ASSERT_TRUE(take(laptop.face().shown().handover.text).ok);
  EXPECT_EQ(phone.face().shown().handover.take_changes.size(), 2u);
  EXPECT_FALSE(phone.face().shown().handover.take_stale);
}

TEST_F(TwoDevices, TheTakeIsKeptInTheRecoveryCopyAndBySave) {
  edit(laptop, &GlobalState::strength, 17);
  ASSERT_TRUE(take(laptop_text()).ok);
  ASSERT_TRUE(act(phone, "take_apply").ok);
  phone.wait_ms(2000);
  ASSERT_TRUE(phone.recovery.bytes);
  EXPECT_NE(phone.recovery.bytes->find("strength=17"), std::string::npos);
  ASSERT_TRUE(act(phone, "save_current").ok);
  EXPECT_NE(phone.store.bytes->find("strength=17"), std::string::npos);
  // The bases live beside Save.sav, never in it.
  EXPECT_EQ(phone.store.bytes->find("Base"), std::string::npos);
  ASSERT_TRUE(phone.handover.bytes);
  EXPECT_NE(phone.handover.bytes->find("[Base1]"), std::string::npos);
}

TEST_F(TwoDevices, AKeyChangedOnBothSidesIsPickedByThePlayer) {
  edit(laptop, &GlobalState::charisma, 13);
  edit(laptop, &GlobalState::dexterity, 16);
  edit(phone, &GlobalState::charisma, 8);
  edit(phone, &GlobalState::dexterity, 11);
  ASSERT_TRUE(take(laptop_text()).ok);
  const HandoverShown& h = phone.face().shown().handover;
  ASSERT_EQ(h.take_conflicts.size(), 2u);
  // The last field is there_picked. It starts false, which keeps this device's value unless the
  // player says otherwise: dexterity is not picked and stays 11, charisma is picked and becomes
  // 13.
  EXPECT_EQ(h.take_conflicts[0], (HandoverConflict{"Charisma", "8", "13", false}));
  EXPECT_EQ(h.take_conflicts[1], (HandoverConflict{"Dexterity", "11", "16", false}));
  EXPECT_EQ(h.take_heading, "From the laptop, Dec 25 20:41: Kestrel, 0 changes, 2 to pick");
  const std::string json = shown_json(phone.face().shown());
  // The two raw literals join into one string. Its closing comma matches only when another
  // conflict follows in the array.
  EXPECT_NE(json.find(R"("take_conflicts":[{"label":"Charisma","here":"8","there":"13",)"
                      R"("there_picked":false},)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("take_heading":"From the laptop)"), std::string::npos) << json;
  ASSERT_TRUE(act(phone, "take_pick_there", 0).ok);
  EXPECT_TRUE(phone.face().shown().handover.take_conflicts[0].there_picked);
  EXPECT_FALSE(act(phone, "take_pick_there", 2).ok);  // no third
  ASSERT_TRUE(act(phone, "take_apply").ok);
  EXPECT_EQ(phone.state().charisma, 13);
  EXPECT_EQ(phone.state().dexterity, 11);
}

TEST_F(TwoDevices, AllFromOneSideSettlesEveryConflict) {
  edit(laptop, &GlobalState::charisma, 13);
  edit(laptop, &GlobalState::dexterity, 16);
  edit(phone, &GlobalState::charisma, 8);
  edit(phone, &GlobalState::dexterity, 11);
  ASSERT_TRUE(take(laptop_text()).ok);
  ASSERT_TRUE(act(phone, "take_all_there").ok);
  ASSERT_TRUE(act(phone, "take_apply").ok);
  EXPECT_EQ(phone.state().charisma, 13);
  EXPECT_EQ(phone.state().dexterity, 16);
}

TEST_F(TwoDevices, AnOlderHandoverFromTheSameDeviceIsTakenOnlyWhenConfirmed) {
  edit(laptop, &GlobalState::strength, 15);
  // Kept aside while a later handover with strength 16 is made and applied, so that this one, with
  // 15, arrives out of order.
  const std::string older = laptop_text();
  edit(laptop, &GlobalState::strength, 16);
  ASSERT_TRUE(take(laptop_text()).ok);
  ASSERT_TRUE(act(phone, "take_apply").ok);
  ASSERT_TRUE(take(older).ok);
  EXPECT_TRUE(phone.face().shown().handover.take_stale);
  // Opening a stale handover works; it is the first apply that is refused, with strength left at
  // 16. The same command sent again counts as the confirmation.
  const Said refused = act(phone, "take_apply");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.text.find("older than one already taken from the laptop"), std::string::npos);
  EXPECT_EQ(phone.state().strength, 16);
  ASSERT_TRUE(act(phone, "take_apply").ok);  // taken anyway, on the player's word
  EXPECT_EQ(phone.state().strength, 15);
}

TEST_F(TwoDevices, BadTextsChangeNothing) {
  edit(laptop, &GlobalState::strength, 15);
  const std::string good = laptop_text();
  const std::string before_handover = *phone.handover.bytes;
  // Four kinds of bad text: cut in half, one character past the rb1. prefix replaced at the same
  // length, another version's prefix, and no prefix at all.
  for (const std::string& bad :
       {good.substr(0, good.size() / 2), good.substr(0, 20) + "!" + good.substr(21),
        std::string("rb7.AAAA"), std::string("hello")}) {
    const Said s = take(bad);
    EXPECT_FALSE(s.ok) << bad;
    EXPECT_NE(s.text.find("Nothing was changed."), std::string::npos) << s.text;
    EXPECT_FALSE(phone.face().shown().handover.take_open);
    EXPECT_TRUE(phone.face().shown().notice_is_error);
  }
  EXPECT_EQ(phone.state().strength, 14);
  EXPECT_EQ(*phone.handover.bytes, before_handover);
  EXPECT_EQ(phone.store.bytes, shared_save);
}

TEST_F(TwoDevices, AHandoverOfAnotherProfileSwitchesToItFirst) {
  act(laptop, "pick_profile", 2);
  edit(laptop, &GlobalState::intelligence, 18);
  ASSERT_TRUE(take(laptop_text()).ok);
  EXPECT_EQ(phone.face().shown().handover.take_target, 2);
  ASSERT_TRUE(act(phone, "take_apply").ok);
  EXPECT_EQ(phone.face().profile(), 2);
  EXPECT_EQ(phone.state().intelligence, 18);
}

TEST_F(TwoDevices, ASwitchThatDropsChangesWaitsForTakeAgain) {
  act(laptop, "pick_profile", 2);
  edit(laptop, &GlobalState::intelligence, 18);
  // This unsaved edit in profile 1 is what sets the test apart from the one above. The first apply
  // switches to profile 2 and stops there, saying so; the second finds the phone on that profile
  // and takes the values in.
  edit(phone, &GlobalState::wisdom, 5);
  ASSERT_TRUE(take(laptop_text()).ok);
  const Said first = act(phone, "take_apply");
  EXPECT_FALSE(first.ok);
  EXPECT_NE(first.text.find("Take again"), std::string::npos) << first.text;
  EXPECT_EQ(phone.face().profile(), 2);
  EXPECT_TRUE(phone.face().can_undo());  // the switch's Undo stays offered
  ASSERT_TRUE(act(phone, "take_apply").ok);
  EXPECT_EQ(phone.state().intelligence, 18);
}

// Where this device's settings name the web app's address, a handover is a
// link to it; the link taken in is the text it carries.
TEST_F(TwoDevices, TheSettingsWebAddressMakesTheHandoverALink) {
  struct Case {
    const char* settings;
    bool link;
  } cases[] = {
      {"[Settings]\nautosave=0\nwebapp=\"https://rollbook.example/app/\"\n", true},
      {"[Settings]\nwebapp=\"https://rollbook.example/app/#old\"\n", true},
      {"[Settings]\nwebapp=\"javascript:alert(1)\"\n", false},
      {"[Settings]\nwebapp=\"https://a b/\"\n", false},
      {"[Settings]\nautosave=1\n", false},
  };
  for (const Case& c : cases) {
    // Replaced while the laptop runs, so the address has to be read at each handover and not once
    // at start-up.
    laptop.settings.bytes = c.settings;
    const Said s = act(laptop, "hand_over");
    ASSERT_TRUE(s.ok) << c.settings;
    // Exactly one of the two forms must come out. An address's own fragment gives way to the give
    // one, so #old is gone; a javascript address or one with a space in it yields the plain text,
    // as does none at all.
    EXPECT_EQ(s.text.rfind("https://rollbook.example/app/#give=rb1.", 0) == 0, c.link) << s.text;
    EXPECT_EQ(s.text.rfind("rb1.", 0) == 0, !c.link) << s.text;
    EXPECT_TRUE(take(s.text).ok) << c.settings;
    act(phone, "take_cancel");
  }
}

// A profile past the payload's bound is not handed over, and nothing of it
// is recorded as shared; one just under it is.
TEST(HandoverBounds, AProfileTooLargeIsRefusedInWordsAndOneAtTheBoundIsHandedOver) {
  ZlibDeflate z;
  // The second name is as long as the whole payload may be, so with the section and key around it
  // the payload is over the bound; 60000 letters still fit.
  for (const std::size_t name : {std::size_t{60000}, max_handover_payload}) {
    // A run of one letter deflates to very little, so the refusal has to come from the payload's
    // length, not from the finished text's.
    Harness h(z, "[Save]\nprofile=1\n[Save1]\nprofilename1=\"" + std::string(name, 'k') + "\"\n");
    h.frames(1);
    const Said s = act(h, "hand_over");
    const bool fits = name < max_handover_payload;
    EXPECT_EQ(s.ok, fits) << name;
    if (fits) {
      Harness other(z, std::nullopt);
      other.frames(1);
      EXPECT_TRUE(act(other, "take_in", 0, s.text).ok);
    } else {
      EXPECT_EQ(s.text, "This profile is too large to hand over: shorten its names.");
      EXPECT_EQ(h.handover.bytes.value_or("").find("[Base1]"), std::string::npos);
    }
  }
}

// The web build deflates in its page and hands the game payloads: a text
// that reaches it is read as far as it can be, and refused in words.
TEST(HandoverWithoutDeflate, TakesPayloadsAndSaysWhatIsWrongWithATextItCannotInflate) {
  Harness web(shared_save);
  web.frames(1);
  const Said made = act(web, "hand_over");
  ASSERT_TRUE(made.ok);
  EXPECT_EQ(made.text.rfind("[Handover]\n", 0), 0u);  // the page makes the text of it
  EXPECT_EQ(web.face().shown().handover.payload, made.text);
  EXPECT_TRUE(web.face().shown().handover.text.empty());
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"hello", "This is not a handover. Nothing was changed."},
      {"rb2.AAAA",
       "This handover comes from a newer Rollbook: update this one to take it in. "
       "Nothing was changed."},
      {"rb1.AAAA", "This handover is damaged. Nothing was changed."},
  };
  // The prefix is told apart without inflating anything: none, a later version, and the known
  // version with contents that do not hold up.
  for (const Case& c : cases) EXPECT_EQ(act(web, "take_in", 0, c.text).text, c.says);
  ZlibDeflate z;
  Harness laptop(z, shared_save);
  laptop.state().strength = 15;
  laptop.frames(1);
  const Said there = act(laptop, "hand_over");
  // The laptop can deflate, so its answer is the finished text; the payload the web side needs is
  // read from shown() instead.
  ASSERT_TRUE(act(web, "take_in", 0, laptop.face().shown().handover.payload).ok);
  // No device_name was sent here, so the heading falls back on a name beginning with Device.
  EXPECT_EQ(web.face().shown().handover.take_heading.rfind("From the Device", 0), 0u);
  EXPECT_TRUE(there.ok);
}

}  // namespace
}  // namespace rollbook
