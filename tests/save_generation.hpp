// One "generation" of a profile: every saved value made from a number, so a
// file can be checked to hold exactly one generation and nothing of another.
// Shared by the kill test and the saver it kills.
#pragma once

#include <string>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"

namespace rollbook::generation {

// Large texts, so a save takes long enough for kills to land inside it.
inline std::string text(long k, int which, std::size_t size) {
  std::string s = "generation " + std::to_string(k) + " field " + std::to_string(which) + " ";
  while (s.size() < size) s += static_cast<char>('a' + (k + static_cast<long>(s.size())) % 26);
  return s;
}

// Profile 1 as generation k has it.
inline void set(Game& g, long k) {
  GlobalState& s = g.state();
  s.profilename1 = text(k, 0, 64);
  s.strength = static_cast<double>(k % 199 - 99);
  s.dexterity = static_cast<double>(k % 7);
  s.hitdice = static_cast<double>(k % 1000 + 1);
  for (std::size_t i = 0; i < s.prof.size(); ++i)
    s.prof[i] = i == static_cast<std::size_t>(k % mark_count);
  ObjectMakeMaster& m = *g.find<ObjectMakeMaster>();
  for (int p = 1; p <= preset_count; ++p) {
    m.preset(p).def.name = text(k, p, 13);
    m.preset(p).def.value[static_cast<std::size_t>(p % preset_slots)] = static_cast<double>(k % 14);
  }
  for (std::size_t r = 0; r < m.resources->rows.size(); ++r) {
    m.resources->rows[r].rn = text(k, 100 + static_cast<int>(r), 40000);
    m.resources->rows[r].rq = static_cast<double>(k);
  }
}

// The result generation k leaves in the History: long, so a write of a
// hundred of them takes long enough for kills to land inside it.
inline std::string history_line(long k) { return text(k, 200, 1500); }

// The press on the save tab.
inline Pointer save_press() {
  Pointer p;
  p.x = 16, p.y = 10, p.left = p.any = true;
  return p;
}

// The bytes a save of generation k writes over any earlier generation: every
// value it holds is set from k alone.
inline std::string bytes(long k) {
  headless::Harness h;
  set(h.game(), k);
  h.face().frame(save_press());
  return *h.store.bytes;
}

}  // namespace rollbook::generation
