/*
 * Turns broken rules into short messages, where an empty string means that none was found. One
 * table of ranges serves two uses: the probe holds the live state against it on each draw, and the
 * comparison with a save walks the same fields to find one that differs. That comparison loads the
 * bytes through the key readers into fresh records, so it compares values and not the text of the
 * file. A check stops at the first fault it meets, so the order of the tests decides which one is
 * reported.
 */
#include "app_checks.hpp"

#include <cmath>
#include <sstream>

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"
#include "savefile/save_keys.hpp"
#include "savefile/save_store.hpp"
#include "shell/game.hpp"

namespace rollbook::checks {

namespace {

// A closed range for one field. The member pointer lets a row read that field from the live state
// or from both sides of a comparison.
struct Range {
  const char* name;
  double GlobalState::*field;
  double lo, hi;
};

// What the clamp promises, written out on its own so a change to the clamp's
// table cannot change the check with it.
constexpr Range ranges[] = {
    {"dcustomn", &GlobalState::dcustomn, 1, 40},
    {"diceamount", &GlobalState::diceamount, 1, max_diceamount},
    {"strength", &GlobalState::strength, -99, 99},
    {"dexterity", &GlobalState::dexterity, -99, 99},
    {"constitution", &GlobalState::constitution, -99, 99},
    {"intelligence", &GlobalState::intelligence, -99, 99},
    {"wisdom", &GlobalState::wisdom, -99, 99},
    {"charisma", &GlobalState::charisma, -99, 99},
    {"proficiency", &GlobalState::proficiency, 0, 99},
    {"hitdice", &GlobalState::hitdice, 1, max_hitdice},
    {"saves", &GlobalState::saves, 0, 3},
    {"failures", &GlobalState::failures, 0, 3},
};

// The step phase's result, the clamp's included.
std::string bounds_fault(const GlobalState& s) {
  for (const Range& r : ranges) {
    const double v = s.*r.field;
    // Written so that NaN fails too.
    if (!(v >= r.lo && v <= r.hi)) {
      std::ostringstream out;
      out << r.name << " is " << v << " before drawing";
      return out.str();
    }
  }
  // The loop above lets fractions through: a dcustomn of 2.5 lies within 1 to 40 and fails here,
  // where floor gives 2.
  if (!(s.dcustomn == std::floor(s.dcustomn) && s.diceamount == std::floor(s.diceamount)))
    return "a dice setting holds a fraction before drawing";
  // At the table: every value whole, current and hit dice left within their maxima.
  const TableValues& t = s.table;
  // Each row is value, lowest, highest. Two upper bounds come from the state itself, so hp 12 with
  // hpmax 10 fails although 12 is far below 9999.
  const double table_ranges[][3] = {
      {t.hpmax, 0, 9999},
      {t.hp, 0, t.hpmax},
      {t.hptemp, 0, 9999},
      {t.hitdicemax, 0, 20},
      {t.hitdiceleft, 0, t.hitdicemax},
      {t.exhaustion, 0, 6},
      {t.conditions, 0, 16383},
  };
  for (const auto& r : table_ranges)
    if (!(r[0] >= r[1] && r[0] <= r[2] && r[0] == std::floor(r[0])))
      return "a table value is " + std::to_string(r[0]) + " before drawing";
  for (double r : t.rest)
    if (!(r == 0 || r == 1 || r == 2)) return "a refill is " + std::to_string(r);
  return {};
}

// Compares with == and no tolerance, so a number has to come back from the file exactly, and a NaN
// is reported even against a NaN. Both values must deduce the same T, which is why the call for
// the profile, with an int on one side, names double.
template <class T>
std::string differs(const std::string& key, const T& saved, const T& memory) {
  if (saved == memory) return {};
  std::ostringstream out;
  out << key << ": the file holds " << saved << ", memory " << memory;
  return out.str();
}

}  // namespace

void FrameProbe::draw(Game& g) {
  ++frames_checked;
  // The first message is kept, as later draws skip the check once fault is set. frames_checked
  // still rises then, so it counts draws and not passed checks.
  if (fault.empty()) fault = bounds_fault(g.state());
}

std::string shown_screen_fault(const Game& g) {
  const auto* m = g.find<ObjectMakeMaster>();
  if (!m) return "the preset manager is gone";
  // The flags are added up as numbers: resources at 1 and one preset at 1 give 2, a fault, while 0
  // is accepted.
  int active = m->resources->active;
  for (const ObjectMakeRoll* p : m->presets) active += p->active;
  if (active > 1) return std::to_string(active) + " of the manager's components are active";
  if (g.room() == Room::room_make && m->make != m->lastmake) return "make differs from lastmake";
  return {};
}

FrameProbe& install_probe(Game& g) { return g.add<FrameProbe>(); }

std::string saved_values_fault(const std::string& bytes, const GlobalState& g,
                               const PresetRecord& presets) {
  headless::MemoryStore store;
  store.bytes = bytes;
  const SaveStore file(store);
  // n chooses the keys to read and, as n - 1, the row of names below, so it must lie in 1 to 4.
  const int n = known_profile(g.profile);
  if (auto f = differs<double>("profile", file.read_number(save_section, profile_key, -1), n);
      !f.empty())
    return f;

  // Read over values unlike any in memory, so a missing key shows.
  GlobalState c;
  c.profilename1 = c.profilename2 = c.profilename3 = c.profilename4 = "\x01missing";
  read_character_keys(file, n, c);
  const std::string* names[][2] = {{&c.profilename1, &g.profilename1},
                                   {&c.profilename2, &g.profilename2},
                                   {&c.profilename3, &g.profilename3},
                                   {&c.profilename4, &g.profilename4}};
  if (auto f = differs("profilename" + std::to_string(n), *names[n - 1][0], *names[n - 1][1]);
      !f.empty())
    return f;
  for (const Range& r : ranges)
    if (auto f = differs(r.name, c.*r.field, g.*r.field); !f.empty()) return f;
  for (std::size_t k = 0; k < c.prof.size(); ++k)
    if (auto f = differs("prof" + std::to_string(k + 1), c.prof[k], g.prof[k]); !f.empty())
      return f;

  if (!(c.table == g.table)) return "the table's values differ from memory";

  PresetRecord r;
  read_preset_keys(file, n, r);
  // Keys count from 1 and the arrays from 0: p = 0 and s = 2 compare make1value3,
  // make1value3amount and make1usevalue3.
  for (std::size_t p = 0; p < r.make.size(); ++p) {
    const PresetDefinition &a = r.make[p], &b = presets.make[p];
    const std::string make = "make" + std::to_string(p + 1);
    if (auto f = differs(make + "name", a.name, b.name); !f.empty()) return f;
    if (auto f = differs(make + "totalname", a.totalname, b.totalname); !f.empty()) return f;
    for (std::size_t s = 0; s < preset_slots; ++s) {
      const std::string v = make + "value" + std::to_string(s + 1);
      if (auto f = differs(v, a.value[s], b.value[s]); !f.empty()) return f;
      if (auto f = differs(v + "amount", a.valueamount[s], b.valueamount[s]); !f.empty()) return f;
      if (auto f = differs(make + "usevalue" + std::to_string(s + 1), a.usevalue[s], b.usevalue[s]);
          !f.empty())
        return f;
    }
  }
  for (std::size_t k = 0; k < r.rows.size(); ++k) {
    const std::string i = std::to_string(k + 1);
    if (auto f = differs("rq" + i, r.rows[k].rq, presets.rows[k].rq); !f.empty()) return f;
    if (auto f = differs("rqm" + i, r.rows[k].rqm, presets.rows[k].rqm); !f.empty()) return f;
    if (auto f = differs("rn" + i, r.rows[k].rn, presets.rows[k].rn); !f.empty()) return f;
  }
  return {};
}

}  // namespace rollbook::checks
