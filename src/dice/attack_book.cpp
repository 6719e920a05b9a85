/*
 * Edits the list of attacks in the game's state and keeps one Undo for the latest change. An edit
 * checks its number and text first, and a refusal leaves the list as it was; otherwise the list is
 * copied, altered in place and handed to changed(), which remembers both sides. step() then renews
 * the offer once if it has ended, and undo() restores the copy only while the list and the profile
 * still match. Used places stand together at the front of the list, which add() relies on and
 * remove() preserves.
 */
#include "dice/attack_book.hpp"

#include "dice/attack_roll.hpp"
#include "dice/typed_roll.hpp"
#include "draw/utf8.hpp"
#include "savefile/save_keys.hpp"

namespace rollbook {

namespace {

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks comes back empty; past this line the search from the end is sure to
  // find something.
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

// A name as kept: one line, blanks around it gone, at most 40 characters.
std::string kept_name(std::string_view typed) {
  std::string name = trimmed(typed);
  for (char& c : name)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  // Cut by code points rather than bytes, so a character of several bytes is not split.
  return first_code_points(name, attack_name_cut);
}

}  // namespace

AttackBook* attack_book(Game& g) { return g.parts().attack_book; }

// Stops at the first unused place, so the count is also the index of the next free one: with three
// made it returns 3, the fourth place.
int attacks_made(const Attacks& a) {
  int n = 0;
  while (n < attack_count && a[static_cast<std::size_t>(n)].used()) ++n;
  return n;
}

void AttackBook::step(Game& g) {
  if (!fresh_) return;
  // Cleared before the test, so a change is offered again at most once, whatever the test finds.
  fresh_ = false;
  // The guard ends any offer when values change, this change among them.
  if (!g.can_undo() && g.state().attacks == after_) g.offer_undo(offered_, *this);
}

// Turns a number from 1 into a place in the list. The pointer leads into the live state, so
// writing through it changes the attack itself.
Attack* AttackBook::used(Game& g, int n) {
  if (n < 1 || n > attack_count) return nullptr;
  Attack& a = g.state().attacks[static_cast<std::size_t>(n - 1)];
  return a.used() ? &a : nullptr;
}

std::string AttackBook::refuse(Game& g, std::string said) {
  g.announce(said);
  return said;
}

// Called after the list has been written, with the copy taken before.
std::string AttackBook::changed(Game& g, const Attacks& before, std::string said) {
  // The same text again changes nothing: said, with no Undo for it.
  if (g.state().attacks == before) return refuse(g, said);
  before_ = before;
  after_ = g.state().attacks;
  profile_ = known_profile(g.state().profile);
  offered_ = said;
  fresh_ = true;
  g.offer_undo(said, *this);
  g.announce(said);
  return said;
}

// A new attack has a name only; until a to-hit or a damage is set, rolling it is refused.
std::string AttackBook::add(Game& g, std::string_view typed) {
  Attacks& all = g.state().attacks;
  const int n = attacks_made(all);
  if (n == attack_count) return refuse(g, "Ten attacks already: delete one first");
  const std::string name = kept_name(typed);
  if (name.empty()) return refuse(g, "An attack needs a name");
  const Attacks before = all;
  all[static_cast<std::size_t>(n)] = Attack{name, {}, {}};
  return changed(g, before, "Attack " + std::to_string(n + 1) + " added: " + name);
}

// The parse is only a check: the text is stored as typed and read again at each roll, so it
// follows the sheet's numbers as they change. An empty text skips the check and clears the to-hit.
std::string AttackBook::set_hit(Game& g, int n, std::string_view typed) {
  Attack* a = used(g, n);
  if (!a) return refuse(g, "No attack " + std::to_string(n));
  const std::string text = trimmed(typed);
  if (const TypedRoll r = parse_attack_part(text, g.state()); !text.empty() && !r.ok())
    return refuse(g, "To hit: " + r.error + "; nothing changed");
  const Attacks before = g.state().attacks;
  a->hit = text;
  return changed(g, before, a->name + " to hit " + (text.empty() ? "none" : text));
}

std::string AttackBook::set_damage(Game& g, int n, std::string_view typed) {
  Attack* a = used(g, n);
  if (!a) return refuse(g, "No attack " + std::to_string(n));
  const std::string text = trimmed(typed);
  if (const TypedRoll r = parse_attack_part(text, g.state()); !text.empty() && !r.ok())
    return refuse(g, "Damage: " + r.error + "; nothing changed");
  // Copied before the write below, since a points into this same list.
  const Attacks before = g.state().attacks;
  a->damage = text;
  return changed(g, before, a->name + " damage " + (text.empty() ? "none" : text));
}

std::string AttackBook::rename(Game& g, int n, std::string_view typed) {
  Attack* a = used(g, n);
  if (!a) return refuse(g, "No attack " + std::to_string(n));
  const std::string name = kept_name(typed);
  if (name.empty()) return refuse(g, "An attack needs a name");
  const Attacks before = g.state().attacks;
  const std::string old = a->name;
  a->name = name;
  return changed(g, before, old + " renamed " + name);
}

std::string AttackBook::remove(Game& g, int n) {
  Attack* a = used(g, n);
  if (!a) return refuse(g, "No attack " + std::to_string(n));
  Attacks& all = g.state().attacks;
  const Attacks before = all;
  // Copied out, because the shift below overwrites the place a points to.
  const std::string name = a->name;
  // The ones after it move up: the list keeps no gap.
  for (auto k = static_cast<std::size_t>(n); k < all.size(); ++k) all[k - 1] = all[k];
  // Deleting the 2nd of three moves the 3rd into its place. In a full list the last attack would
  // otherwise stand there twice.
  all.back() = Attack{};
  return changed(g, before, name + " deleted");
}

std::string AttackBook::roll(Game& g, int n) {
  const Attack* a = used(g, n);
  if (!a) return refuse(g, "No attack " + std::to_string(n));
  return roll_attack(g, *a);
}

void AttackBook::undo(Game& g) {
  // Only over the attacks it changed, in the profile it changed them in.
  if (known_profile(g.state().profile) != profile_ || !(g.state().attacks == after_)) return;
  // Keeps the next step() from offering again what has just been undone.
  fresh_ = false;
  g.state().attacks = before_;
  // The restored list now counts as the expected one, so a second undo() would change nothing.
  after_ = before_;
  g.set_notice("Undone: " + offered_);  // said by the engine's Undo
}

}  // namespace rollbook
