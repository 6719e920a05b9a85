// The caster through the door: the commands by name, what the face shows of
// the caster and the dock's lines, and the JSON the page reads them from.
#include <gtest/gtest.h>

#include <string>

#include "app/front_end.hpp"
#include "app/tables_json.hpp"
#include "front/headless/headless.hpp"

namespace rollbook {
namespace {

using headless::Harness;

// Each command builds on the state the ones before it left, so their order matters. "4 3 2" fills
// levels 1 to 3 and slot_max adds one slot at level 4; after a level 1 slot and a pact slot are
// spent, the face must read "Slots 3 3 2 1, pact 1".
TEST(CasterCommands, ReachTheStepsAndTheFaceShowsTheirValues) {
  Harness h;
  GameFace& face = h.face();
  EXPECT_EQ(face.act("slot_maxes", 0, "4 3 2").text, "Slots 4 3 2");
  EXPECT_EQ(face.act("slot_max", 4, "1").text, "Level 4 slots: 1 of 1 left");
  EXPECT_EQ(face.act("slot_spend", 2).text, "Level 2 slot spent: 2 of 3 left");
  EXPECT_EQ(face.act("slot_restore", 2).text, "Level 2 slot restored: 3 of 3 left");
  EXPECT_EQ(face.act("slot_restore", 2).text, "Level 2 slots are full");
  face.act("slot_spend", 1);
  EXPECT_EQ(face.act("pact_max", 0, "2").text, "Pact slots: 2 of 2 left (level 1)");
  EXPECT_EQ(face.act("pact_level", 5).text, "Pact slot level 5");
  EXPECT_EQ(face.act("pact_spend").text, "Pact slot spent: 1 of 2 left (level 5)");
  EXPECT_EQ(face.act("pact_restore").text, "Pact slot restored: 2 of 2 left (level 5)");
  face.act("pact_spend");
  // Charisma is +0 here and proficiency +2, so the DC is 8 + 2 = 10 and the attack +2. The 13
  // pushed below then makes 15.
  EXPECT_EQ(face.act("spell_ability", 6).text,
            "Spellcasting ability Charisma: Spell save DC 10, spell attack +2");
  EXPECT_EQ(face.act("concentrate", 0, "Bless").text, "Concentrating: Bless");
  h.random.push({13});
  EXPECT_EQ(face.act("spell_attack").text, "Spell attack: 15 (13 +2)");
  h.frames(1);
  const Shown& s = face.shown();
  EXPECT_EQ(s.caster.slots_line, "Slots 3 3 2 1, pact 1");
  EXPECT_EQ(s.caster.concentration_line, "Concentrating: Bless");
  EXPECT_EQ(s.caster.slot_max[0], 4);
  EXPECT_EQ(s.caster.slot_used[0], 1);
  EXPECT_EQ(s.caster.pact_level, 5);
  EXPECT_EQ(s.caster.pact_used, 1);
  EXPECT_EQ(s.caster.spell_ability, 6);
  EXPECT_EQ(s.caster.spell_numbers, "Spell save DC 10, spell attack +2");
  EXPECT_TRUE(s.unsaved) << "every step counts for the unsaved mark";
  // No frame runs between this command and the next read of shown(), so the line has to be empty
  // as soon as the command returns.
  EXPECT_EQ(face.act("end_concentration").text, "Concentration on Bless ends");
  EXPECT_EQ(face.shown().caster.concentration_line, "");
}

// The typed "3" is a good maximum, so slot_max can only be refused for its level. Comparing the
// whole CasterValues with a fresh one shows that a refused command leaves nothing half written.
TEST(CasterCommands, ALevelOutsideOneToNineIsRefused) {
  Harness h;
  for (const char* name : {"slot_spend", "slot_restore", "slot_max", "pact_level"}) {
    EXPECT_FALSE(h.face().act(name, 0, "3").ok) << name;
    EXPECT_FALSE(h.face().act(name, 10, "3").ok) << name;
  }
  EXPECT_FALSE(h.face().act("spell_ability", 7).ok);
  EXPECT_EQ(h.state().caster, CasterValues{});
}

// Half of 12 is 6, which the DC raises to 10. The scripted 2 fails, and the failure puts up a
// second notice whose choice 0 ends the spell. The same command thus means "roll" first and "end"
// after, depending on the notice showing.
TEST(CasterCommands, TheSaveIsOfferedThroughTheNoticesChoices) {
  Harness h;
  GameFace& face = h.face();
  face.act("hp_max", 0, "30");
  face.act("concentrate", 0, "Hex");
  face.act("hp_damage", 0, "12");
  h.frames(1);
  EXPECT_EQ(face.shown().notice, "Concentration: Constitution save, DC 10");
  EXPECT_EQ(face.shown().choices, std::vector<std::string>{"Roll the save"});
  h.random.push({2});
  EXPECT_TRUE(face.act("choose", 0).ok);
  h.frames(1);
  EXPECT_EQ(face.shown().notice, "Save failed: end concentration on Hex?");
  EXPECT_TRUE(face.act("choose", 0).ok);
  h.frames(1);
  EXPECT_EQ(face.shown().caster.concentration_line, "");
}

// Shown is filled by hand, so no game runs. Levels left out come through as zeros, and the quotes
// in the spell's name must be escaped or the page could not parse the JSON.
TEST(CasterJson, ThePanelsFieldsAndTheTablesNames) {
  Shown s;
  s.table = true;
  s.caster.slot_max = {4, 3};
  s.caster.slot_used = {1};
  s.caster.spell = "Say \"hi\"";
  s.caster.slots_line = "Slots 3 3";
  const std::string json = shown_json(s);
  EXPECT_NE(json.find("\"caster\":{\"slot_max\":[4,3,0,0,0,0,0,0,0],\"slot_used\":[1,0,"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"spell\":\"Say \\\"hi\\\"\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"slots_line\":\"Slots 3 3\""), std::string::npos) << json;
  s.table = false;
  EXPECT_EQ(shown_json(s).find("\"caster\""), std::string::npos) << "only with the table";
  const std::string tables = tables_json();
  EXPECT_NE(tables.find("\"spell_abilities\":[\"strength\",\"dexterity\",\"constitution\","),
            std::string::npos);
  // The page learns a command's number from this table, so the expected value is taken from the
  // enum and follows it when commands are reordered.
  EXPECT_NE(tables.find("\"slot_max\":" + std::to_string(static_cast<int>(Command::slot_max))),
            std::string::npos);
}

}  // namespace
}  // namespace rollbook
