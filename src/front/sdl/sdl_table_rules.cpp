#include "front/sdl/sdl_table_rules.hpp"

#include "dice/typed_roll.hpp"
#include "shell/game.hpp"

namespace rollbook::sdl {

std::optional<RollMode> held_mode() {
  const SDL_Keymod mod = SDL_GetModState();
  if (mod & KMOD_SHIFT) return RollMode::advantage;
  if (mod & KMOD_CTRL) return RollMode::disadvantage;
  return std::nullopt;
}

void frame_with(Game& g, const QueuedPress& q) {
  if (!q.held) {
    g.frame(q.pointer);
    return;
  }
  TableRules& rules = g.table_rules();
  const RollMode before = rules.mode();
  rules.set_mode(*q.held);
  const auto given = rules.version();
  g.frame(q.pointer);
  // Not spent: the press was no d20 roll, and the choice is as it was.
  if (rules.version() == given) rules.set_mode(before);
}

bool table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt) {
  if (key.repeat || (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
  TableRules& rules = g.table_rules();
  const auto toggle = [&rules](RollMode m) {
    rules.set_mode(rules.mode() == m ? RollMode::normal : m);
  };
  switch (key.keysym.sym) {
    case SDLK_a:
      toggle(RollMode::advantage);
      return true;
    case SDLK_d:
      toggle(RollMode::disadvantage);
      return true;
    case SDLK_c: {
      const int range = next_critical_range(critical_range(g.state()));
      g.state().critrange = range;
      g.announce("Critical range " + std::to_string(range) + (range < 20 ? "\u201320" : ""));
      return true;
    }
    case SDLK_r: {
      std::string caption = "Roll:";
      std::string text = rules.typed().empty() ? std::string() : rules.typed().front();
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

std::string table_title(const Game& g) {
  std::string t;
  const RollMode m = g.table_rules().mode();
  if (m == RollMode::advantage) t += " \u2014 advantage next";
  if (m == RollMode::disadvantage) t += " \u2014 disadvantage next";
  const int range = critical_range(g.state());
  if (range < 20) t += " \u2014 critical " + std::to_string(range) + "\u201320";
  const auto& results = g.history().entries();
  if (!results.empty()) t += " \u2014 " + results.front().line;
  return t;
}

}  // namespace rollbook::sdl
