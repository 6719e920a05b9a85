#include "front/common/caster_keys.hpp"

#include <string>
#include <utility>

#include "front/common/table_keys.hpp"

namespace rollbook {

namespace {

const std::pair<int, Command> plain_keys[] = {
    {'p', Command::pact_spend},
    {'o', Command::pact_restore},
    {'v', Command::spell_attack},
    {'e', Command::end_concentration},
};

struct AskingKey {
  int key;
  Command command;
  const char* caption;
};

const AskingKey asking_keys[] = {
    {'s', Command::slot_maxes, "Slot maximums, level 1 first (4 3 2):"},
    {'k', Command::pact_max, "Pact slots (0 to 9):"},
    {'n', Command::concentrate, "Concentrate on (a spell):"},
};

// A level or an ability typed for a number command; nullopt with nothing
// the range takes, so nothing changes and the line says why.
int typed_level(const std::string& typed) {
  int n = 0;
  for (const char c : typed) {
    if (c == ' ') continue;
    if (c < '0' || c > '9' || n > 99) return -1;
    n = n * 10 + (c - '0');
  }
  return typed.empty() ? -1 : n;
}

std::string numbered(GameFace& face, AskingPrompt& prompt, Command c, const char* caption) {
  const std::string typed = prompt.ask(caption, "");
  if (prompt.cancelled()) return {};
  return face.act(c, typed_level(typed)).text;
}

std::string ability(GameFace& face, AskingPrompt& prompt) {
  const std::string typed =
      prompt.ask("Spellcasting ability (none, str, dex, con, int, wis, cha):", "");
  if (prompt.cancelled()) return {};
  // Anything else is no ability: the range refuses it and says why.
  const int k = spell_ability_named(typed).value_or(-1);
  return face.act(Command::spell_ability, k).text;
}

// A key of the panel while it shows, with the line it said (empty when an
// ask was cancelled); false for a key not its own.
bool panel_key(int key, GameFace& face, AskingPrompt& prompt, std::string& said) {
  if (key >= '1' && key <= '9') {
    said = face.act(Command::slot_spend, key - '0').text;
    return true;
  }
  for (const auto& [k, command] : plain_keys)
    if (key == k) {
      said = face.act(command).text;
      return true;
    }
  for (const AskingKey& k : asking_keys) {
    if (key != k.key) continue;
    const std::string typed = prompt.ask(k.caption, "");
    if (!prompt.cancelled()) said = face.act(k.command, 0, typed).text;
    return true;
  }
  switch (key) {
    case 'r':
      said = numbered(face, prompt, Command::slot_restore, "Restore a slot of level (1 to 9):");
      return true;
    case 'j':
      said = numbered(face, prompt, Command::pact_level, "Pact slot level (1 to 9):");
      return true;
    case 'b':
      said = ability(face, prompt);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool caster_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels, bool& acted) {
  if (!face.shown().table) return false;
  if (key == 'm' || (panels.caster && key == key_escape)) {
    panels.caster = !panels.caster && key == 'm';
    panels.table = panels.profiles = false;
    panels.said.clear();
    return true;
  }
  if (!panels.caster) return false;
  // The choice for the spell attack, as the table's keys set it.
  if (key == 'a' || key == 'd') return table_key(key, face, prompt);
  std::string said;
  if (panel_key(key, face, prompt, said)) {
    if (!said.empty()) panels.said = said;
    acted = true;
  }
  return true;
}

}  // namespace rollbook
