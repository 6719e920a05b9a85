/*
 * Turns keys into commands for the game while the attacks or the bonuses show. attack_key opens
 * and closes the two panels and passes other keys to the handler of the one that shows. A handler
 * asks through the prompt for what a command needs, sends it with GameFace::act and leaves the
 * reply in `panels.said`. Attacks are numbered from 1 here, so the list is read at n - 1.
 */
#include "front/common/attack_keys.hpp"

#include <optional>
#include <string>

namespace rollbook {

namespace {

constexpr int escape = 27;

// A whole number typed, within lo..hi; nullopt for anything else.
std::optional<int> typed_whole(const std::string& t, int lo, int hi) {
  std::size_t at = t.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  const bool minus = t[at] == '-';
  if (minus || t[at] == '+') ++at;
  long v = 0;
  bool digits = false;
  for (; at < t.size() && t[at] != ' '; ++at) {
    // The bound is tested before the multiplication, so v ends at 10009 at most and cannot
    // overflow: in "12345" the 5 finds v at 1234 and is refused.
    if (t[at] < '0' || t[at] > '9' || v > 1000) return std::nullopt;
    v = v * 10 + (t[at] - '0'), digits = true;
  }
  // A lone sign has no digits, and "1 2" has more than spaces after its number; both are refused,
  // while " 7 " is 7.
  if (!digits || t.find_first_not_of(' ', at) != std::string::npos) return std::nullopt;
  if (minus) v = -v;
  if (v < lo || v > hi) return std::nullopt;
  return static_cast<int>(v);
}

// Asks, and hands the answer to `then` unless the player backed out.
template <class Then>
void ask(AskingPrompt& prompt, const std::string& caption, const std::string& initial, Then then) {
  const std::string typed = prompt.ask(caption, initial);
  // Tested before `then` runs, because `then` may ask again and cancelled() speaks only of the
  // last ask.
  if (!prompt.cancelled()) then(typed);
}

// Which attack a step is for: asked, 1 to the number made.
std::optional<int> which(GameFace& face, AskingPrompt& prompt, TablePanels& panels) {
  const int made = static_cast<int>(face.shown().attacks.size());
  if (made == 0) {
    panels.said = "No attacks yet: N makes one";
    return std::nullopt;
  }
  std::optional<int> n;
  const std::string caption =
      made == 1 ? "Which attack (1):" : "Which attack (1 to " + std::to_string(made) + "):";
  ask(prompt, caption, "1", [&](const std::string& t) { n = typed_whole(t, 1, made); });
  // n is empty after a cancel as well as after a bad number; only the bad number gets a line.
  if (!n && !prompt.cancelled()) panels.said = "No such attack; nothing changed";
  return n;
}

// The to-hit and the damage, each asked with what it is now; a refusal
// ends the asking and is said.
void ask_rolls(GameFace& face, AskingPrompt& prompt, TablePanels& panels, int n, bool& acted) {
  // A copy, because the damage is still read from it after the to-hit command has run.
  const Attack a = face.shown().attacks[static_cast<std::size_t>(n - 1)];
  bool ok = true;
  ask(prompt, "To hit (like 1d20+5; empty: always hits):", a.hit, [&](const std::string& t) {
    if (t == a.hit) return;  // kept as it is
    const Said s = face.act(Command::attack_hit, n, t);
    panels.said = s.text, ok = s.ok, acted = acted || s.ok;
  });
  if (!ok || prompt.cancelled()) return;
  ask(prompt, "Damage (like 1d8+3):", a.damage, [&](const std::string& t) {
    if (t == a.damage) return;
    const Said s = face.act(Command::attack_damage, n, t);
    panels.said = s.text, acted = acted || s.ok;
  });
}

void attacks_panel_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels,
                       bool& acted) {
  if (key >= '0' && key <= '9') {
    const Said s = face.act(Command::attack_roll, key == '0' ? 10 : key - '0');
    panels.said = s.text, acted = acted || s.ok;
  } else if (key == 'n') {
    ask(prompt, "Attack name:", "", [&](const std::string& t) {
      const Said s = face.act(Command::attack_add, 0, t);
      panels.said = s.text, acted = acted || s.ok;
      // By now the attack exists, so backing out of its rolls leaves it listed. It is taken to be
      // the last one: with two there before, its number is 3.
      if (s.ok)
        ask_rolls(face, prompt, panels, static_cast<int>(face.shown().attacks.size()), acted);
    });
  } else if (key == 'e') {
    if (const auto n = which(face, prompt, panels)) ask_rolls(face, prompt, panels, *n, acted);
  } else if (key == 'w') {
    if (const auto n = which(face, prompt, panels))
      ask(prompt, "Name:", face.shown().attacks[static_cast<std::size_t>(*n - 1)].name,
          [&](const std::string& t) {
            const Said s = face.act(Command::attack_rename, *n, t);
            panels.said = s.text, acted = acted || s.ok;
          });
  } else if (key == 'x') {
    if (const auto n = which(face, prompt, panels)) {
      const Said s = face.act(Command::attack_delete, *n);
      panels.said = s.text, acted = acted || s.ok;
    }
  }
}

void bonus_panel_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels) {
  const BonusChips now = face.shown().chips;
  // `on` is the chip's state before the key, so a set chip is sent 0 and an unset one 1.
  const auto toggle = [&](Command c, bool on) { panels.said = face.act(c, on ? 0 : 1).text; };
  if (key == '1') toggle(Command::bonus_bless, now.bless);
  if (key == '2') toggle(Command::bonus_guidance, now.guidance);
  if (key == '3') toggle(Command::bonus_bane, now.bane);
  if (key == '0') {
    // These replies are dropped; the line shows only the flat bonus's.
    for (Command c : {Command::bonus_bless, Command::bonus_guidance, Command::bonus_bane})
      face.act(c, 0);
    panels.said = face.act(Command::bonus_flat, 0).text;
  }
  if (key == 'f')
    ask(prompt, "Flat bonus (-10 to 10):", std::to_string(now.flat), [&](const std::string& t) {
      const std::optional<int> v = typed_whole(t, -flat_bonus_limit, flat_bonus_limit);
      panels.said = v ? face.act(Command::bonus_flat, *v).text
                      : "A flat bonus is a whole number from -10 to 10; nothing changed";
    });
}

}  // namespace

bool attack_key(int key, GameFace& face, AskingPrompt& prompt, TablePanels& panels, bool& acted) {
  const bool open = panels.attacks || panels.bonuses;
  // Another panel that shows keeps every key, K and B too.
  if (!open && panels.shown()) return false;
  // K does not count while the bonuses show, nor B while the attacks do: such a key goes on to the
  // open panel's handler, which ignores it.
  if ((key == 'k' && !panels.bonuses) || (key == 'b' && !panels.attacks) ||
      (open && key == escape)) {
    // Both are worked out before either field is written. Escape, or the open panel's own key,
    // makes both false, which closes it.
    const bool attacks = key == 'k' && !panels.attacks;
    const bool bonuses = key == 'b' && !panels.bonuses;
    // One panel at a time.
    panels.table = panels.profiles = false;
    panels.said.clear();
    panels.attacks = attacks, panels.bonuses = bonuses;
    return true;
  }
  if (!open) return false;
  if (panels.attacks) attacks_panel_key(key, face, prompt, panels, acted);
  if (panels.bonuses) bonus_panel_key(key, face, prompt, panels);
  return true;  // the panel keeps the keyboard while it shows
}

}  // namespace rollbook
