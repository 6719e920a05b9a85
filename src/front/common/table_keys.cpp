/*
 * Turns key presses at the table into commands on the game's face, asking for a text first where a
 * command needs one. at_table_key takes the keys of the panels and hands the hit-point panel's own
 * keys to table_panel_key; table_key takes those that work with no panel open. Both know C, as
 * conditions in the panel and the critical range outside it, so a caller offers a key to
 * at_table_key first and to table_key only when that returns false.
 */
#include "front/common/table_keys.hpp"

#include "front/common/caster_keys.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace rollbook {

namespace {

// The keys that ask for a text and the command it goes to, its prompt's
// default from what the panel shows.
struct AskingKey {
  int key;
  Command command;
  const char* caption;
  // Called when the key is pressed, so the default is what shows then; lambdas that capture
  // nothing convert to this plain pointer.
  std::string (*initial)(const Shown&);
};

std::string nothing_yet(const Shown&) { return {}; }

const AskingKey asking_keys[] = {
    {'1', Command::hp_damage, "Damage:", nothing_yet},
    {'2', Command::hp_heal, "Heal:", nothing_yet},
    {'3', Command::hp_temp, "Temporary hit points:", nothing_yet},
    {'4', Command::hp_max, "Maximum hit points:", nothing_yet},
    {'5', Command::hit_dice, "Hit dice (your level, 1 to 20):", nothing_yet},
    {'c', Command::set_conditions,
     "Conditions (poisoned, prone, ...):", [](const Shown& s) { return s.conditions_typed; }},
    {'x', Command::exhaustion, "Exhaustion (0 to 6):",
     [](const Shown& s) { return std::to_string(static_cast<int>(s.numbers.exhaustion)); }},
    {'f', Command::set_refills, "Refills, a letter a counter (s short, l long, - none):",
     [](const Shown& s) { return s.refills_typed; }},
};

const std::pair<int, Command> plain_keys[] = {
    {'s', Command::spend_hit_die},
    {'q', Command::short_rest},
    {'l', Command::long_rest},
};

// A whole number typed for a number command, brought into its range; a text
// that is no number is the range's start.
int typed_number(const std::string& typed, const CommandRow& row) {
  int n = 0;
  for (char c : typed) {
    // Skipped wherever they stand, so "1,250" reads as 1250 and "1 2" as 12.
    if (c == ' ' || c == '\t' || c == ',') continue;
    // A minus sign ends here too: "-5" gives row.lo, not 5.
    if (c < '0' || c > '9') return row.lo;
    // Capped at each digit, so n * 10 + 9 stays at or below 1000009 and a long text can't overflow
    // the int.
    n = std::min(n * 10 + (c - '0'), 100000);
  }
  // An empty text leaves n at 0, which is raised to row.lo when the range starts higher.
  return std::clamp(n, row.lo, row.hi);
}

bool table_panel_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels) {
  for (const auto& [k, command] : plain_keys)
    if (key == k) {
      panels.said = face.act(command).text;
      return true;
    }
  for (const AskingKey& k : asking_keys) {
    if (key != k.key) continue;
    const std::string typed = prompt.ask(k.caption, k.initial(face.shown()));
    // A cancelled prompt still takes the key, but sends no command and leaves panels.said as it
    // was.
    if (prompt.cancelled()) return true;
    // The command's value is its index, so the rows of commands must keep the enum's order.
    const CommandRow& row = commands[static_cast<std::size_t>(k.command)];
    panels.said = row.takes == Takes::number ? face.act(k.command, typed_number(typed, row)).text
                                             : face.act(k.command, 0, typed).text;
    return true;
  }
  return false;
}

}  // namespace

bool table_key(int key, GameFace& face, AskingPrompt& prompt) {
  const auto toggle = [&face](RollMode m) {
    face.set_roll_mode(face.roll_mode() == m ? RollMode::normal : m);
  };
  switch (key) {
    case 'a':
      toggle(RollMode::advantage);
      return true;
    case 'd':
      toggle(RollMode::disadvantage);
      return true;
    case 'c':
      face.act(Command::next_critical_range);
      return true;
    case 'r': {
      std::string caption = "Roll:";
      // front() needs a non-empty list, so before any typed roll the prompt starts empty.
      std::string text = face.recent_typed().empty() ? std::string() : face.recent_typed().front();
      for (;;) {
        text = prompt.ask(caption, text);
        if (prompt.cancelled()) return true;
        const Said said = face.act(Command::typed_roll, 0, text);
        if (said.ok) return true;
        caption = "Roll: " + said.text;  // asked again, the text kept to mend
      }
    }
    default:
      return false;
  }
}

bool at_table_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels, bool& acted) {
  if (!face.shown().table) return false;
  // The caster's panel, on M, keeps its keys while it shows.
  if (key == 'm' || panels.caster) return caster_key(key, face, prompt, panels, acted);
  if (key == 't' || (panels.table && key == key_escape)) {
    // T flips the panel, while Escape fails the second test and so can only close it.
    panels.table = !panels.table && key == 't';
    panels.profiles = panels.caster = false;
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
      // '3' - '1' + 1 picks profile 3. The call stands left of ||, so it runs even when acted is
      // already true.
      acted = face.act(Command::pick_profile, key - '1' + 1).ok || acted;
      panels.profiles = false;
    }
    return true;  // the list keeps the keyboard while it shows
  }
  if (!panels.table) return false;
  // With the operands swapped, an acted that came in true would skip the key.
  acted = table_panel_key(key, face, prompt, panels) || acted;
  return true;
}

}  // namespace rollbook
