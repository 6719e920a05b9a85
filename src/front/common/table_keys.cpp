/*
 * Turns key characters into table actions in two layers. at_table_key opens and closes the panels
 * and, while one shows, takes every key; table_key handles the keys that work without a panel.
 * Both use C, for conditions and for the critical range, so at_table_key has to see a key first.
 * Answers come through the prompt, and a cancelled one changes nothing.
 */
#include "front/common/table_keys.hpp"

#include <optional>
#include <string>

#include "app/profile_pick.hpp"
#include "dice/typed_roll.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook {

namespace {

// The digit keys of the hit-point panel, each with the step its typed amount is for and the
// caption that asks for it.
constexpr struct {
  int key;
  HitPointStep step;
  const char* caption;
} amount_keys[] = {
    {'1', HitPointStep::damage, "Damage:"},
    {'2', HitPointStep::heal, "Heal:"},
    {'3', HitPointStep::temp, "Temporary hit points:"},
    {'4', HitPointStep::max, "Maximum hit points:"},
    {'5', HitPointStep::hit_dice, "Hit dice (your level, 1 to 20):"},
};

// The prompt's answer, or nothing when it was cancelled.
bool ask(AskingPrompt& prompt, const char* caption, const std::string& initial, std::string& out) {
  // The text is written even on a cancel, so callers look at the result before using it.
  out = prompt.ask(caption, initial);
  return !prompt.cancelled();
}

// True means the key belongs to the panel, not that something changed: a cancelled ask returns
// true as well, and the caller then sets `acted`.
bool table_panel_key(int key, Game& g, AskingPrompt& prompt, TablePanels& panels, AtTable& table) {
  for (const auto& k : amount_keys) {
    if (key != k.key) continue;
    std::string typed;
    if (ask(prompt, k.caption, "", typed)) panels.said = table.hit_points(g, k.step, typed);
    return true;
  }
  std::string typed;
  switch (key) {
    case 's':
      panels.said = table.spend_hit_die(g);
      return true;
    case 'q':
      panels.said = table.rest(g, Rest::short_rest);
      return true;
    case 'l':
      panels.said = table.rest(g, Rest::long_rest);
      return true;
    case 'c':
      // The prompt starts from the present conditions, so the player edits the list rather than
      // typing it anew; exhaustion and refills do the same.
      if (ask(prompt, "Conditions (poisoned, prone, ...):",
              conditions_text(g.state().table.conditions), typed))
        panels.said = table.set_conditions(g, typed);
      return true;
    case 'x':
      if (ask(prompt, "Exhaustion (0 to 6):", format_number(g.state().table.exhaustion), typed)) {
        const std::optional<int> n = parse_amount(typed);
        panels.said = table.set_exhaustion(g, n.value_or(0));
      }
      return true;
    case 'f':
      if (ask(prompt, "Refills, a letter a counter (s short, l long, - none):",
              refills_text(g.state().table), typed))
        panels.said = table.set_refills(g, typed);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool table_key(int key, Game& g, AskingPrompt& prompt) {
  TableRules& rules = g.table_rules();
  const auto toggle = [&rules](RollMode m) {
    // Pressing the key of the mode already set goes back to normal; the other key switches
    // straight over, so A then D leaves disadvantage.
    rules.set_mode(rules.mode() == m ? RollMode::normal : m);
  };
  switch (key) {
    case 'a':
      toggle(RollMode::advantage);
      return true;
    case 'd':
      toggle(RollMode::disadvantage);
      return true;
    case 'c': {
      const int range = next_critical_range(critical_range(g.state()));
      g.state().critrange = range;
      // The range is spelled out only below 20: 19 is announced as 19–20, 20 as a plain 20.
      g.announce("Critical range " + std::to_string(range) + (range < 20 ? "\u201320" : ""));
      return true;
    }
    case 'r': {
      std::string caption = "Roll:";
      std::string text = rules.typed().empty() ? std::string() : rules.typed().front();
      // Ends on a cancel or on a roll that typed_roll accepts with an empty error.
      for (;;) {
        text = prompt.ask(caption, text);
        if (prompt.cancelled()) return true;
        const std::string error = typed_roll(g, text);
        if (error.empty()) return true;
        caption = "Roll: " + error;  // asked again, the text kept to mend
      }
    }
    default:
      return false;
  }
}

bool at_table_key(int key, Game& g, AskingPrompt& prompt, TablePanels& panels, bool& acted) {
  AtTable* table = at_table(g);
  // With no table to act on, even T and P are left for the caller to handle.
  if (!table) return false;
  if (key == 't' || (panels.table && key == key_escape)) {
    // T flips the panel, while Escape gets here only with it open and always closes it. Opening
    // one panel closes the other, so these keys never leave both showing.
    panels.table = !panels.table && key == 't';
    panels.profiles = false;
    panels.said.clear();
    return true;
  }
  if (key == 'p' || (panels.profiles && key == key_escape)) {
    panels.profiles = !panels.profiles && key == 'p';
    panels.table = false;
    return true;
  }
  if (panels.profiles) {
    if (key >= '1' && key <= '4') {
      // The digit's distance from '1' plus one is the profile number, so '3' picks 3. The call
      // stands left of the || so that it runs even when `acted` is already true.
      acted = pick_profile(g, key - '1' + 1) || acted;
      panels.profiles = false;
    }
    return true;  // the list keeps the keyboard while it shows
  }
  // With no panel showing, the key is reported as not taken and can go on to table_key.
  if (!panels.table) return false;
  acted = table_panel_key(key, g, prompt, panels, *table) || acted;
  return true;
}

}  // namespace rollbook
