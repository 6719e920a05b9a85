#include "savefile/save_keys.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "savefile/name_index.hpp"

namespace rollbook {

namespace {

// One key of a profile section: its name, what a read gives without it and
// where its value lives in the record R. `index` picks the field of a
// numbered family (a mark, a preset's slot, a resource row).
template <class R>
struct Key {
  std::string name;
  // Tells which accessor is set: text_field when true, number when false. The other one is null,
  // so a walk must test this before it calls either.
  bool text = false;
  double number_default = 0;
  std::string text_default;
  int index = 0;
  double& (*number)(R&, int) = nullptr;
  std::string& (*text_field)(R&, int) = nullptr;
};

template <class R>
using Table = std::vector<Key<R>>;

// Callers spell out R because a lambda cannot be matched to a function pointer type that is still
// being deduced. With R given, a lambda that captures nothing converts to it.
template <class R>
void add_number(Table<R>& t, std::string name, double def, int index, double& (*field)(R&, int)) {
  t.push_back(Key<R>{std::move(name), false, def, {}, index, field, nullptr});
}

template <class R>
void add_text(Table<R>& t, std::string name, std::string def, int index,
              std::string& (*field)(R&, int)) {
  t.push_back(Key<R>{std::move(name), true, 0, std::move(def), index, nullptr, field});
}

// The sheet's own numbers, in the write order.
struct SheetNumber {
  const char* name;
  double GlobalState::*field;
};
// A row's position becomes the index of its key, and the accessor in make_character_table uses it
// to find the field here again. One lambda without captures can so serve the twelve rows.
constexpr SheetNumber sheet_numbers[] = {
    {"strength", &GlobalState::strength},
    {"dexterity", &GlobalState::dexterity},
    {"constitution", &GlobalState::constitution},
    {"intelligence", &GlobalState::intelligence},
    {"wisdom", &GlobalState::wisdom},
    {"charisma", &GlobalState::charisma},
    {"proficiency", &GlobalState::proficiency},
    {"hitdice", &GlobalState::hitdice},
    {"dcustomn", &GlobalState::dcustomn},
    {"diceamount", &GlobalState::diceamount},
    {"failures", &GlobalState::failures},
    {"saves", &GlobalState::saves},
};

// A missing key reads as its start value, with one difference: a missing
// hitdice reads as a die of 6 faces though a run starts with 1.
inline constexpr double hitdice_read_default = 6;
double read_default(const SheetNumber& n) {
  return n.field == &GlobalState::hitdice ? hitdice_read_default : start_values().*n.field;
}

// The 37 character keys of profile n: its name, the sheet's numbers, the marks.
Table<GlobalState> make_character_table(int n) {
  Table<GlobalState> t;
  // The one row that depends on n: for profile 3 the key is profilename3, and index 3 makes
  // profile_name return g.profilename3. The other rows are the same for every profile.
  add_text<GlobalState>(t, "profilename" + std::to_string(n), default_profile_name(n), n,
                        profile_name);
  for (int i = 0; i < static_cast<int>(std::size(sheet_numbers)); ++i)
    add_number<GlobalState>(
        t, sheet_numbers[i].name, read_default(sheet_numbers[i]), i,
        [](GlobalState& g, int k) -> double& { return g.*(sheet_numbers[k].field); });
  for (int k = 1; k <= mark_count; ++k)
    add_number<GlobalState>(
        t, "prof" + std::to_string(k), 0, k - 1,
        [](GlobalState& g, int i) -> double& { return g.prof[static_cast<std::size_t>(i)]; });
  return t;
}

// Needs n from 1 to profile_count; 0 would wrap to a huge index. The tables must stay unchanged
// once built, because profile_key_place keeps views of their names.
const Table<GlobalState>& character_table(int n) {
  static const std::vector<Table<GlobalState>> tables = [] {
    std::vector<Table<GlobalState>> all;
    for (int k = 1; k <= profile_count; ++k) all.push_back(make_character_table(k));
    return all;
  }();
  return tables[static_cast<std::size_t>(n - 1)];
}

// The keys written after the presets and counters, last in the section: the
// table's own rules. Each row is one key; a new key goes in its place here.
struct LastNumber {
  const char* name;
  double GlobalState::*field;
};
constexpr LastNumber last_numbers[] = {
    {"critrange", &GlobalState::critrange},
};

// Takes no n, as these keys have the same names and fields in every profile. A missing one reads
// as its start value.
const Table<GlobalState>& last_table() {
  static const Table<GlobalState> table = [] {
    Table<GlobalState> t;
    for (int i = 0; i < static_cast<int>(std::size(last_numbers)); ++i)
      add_number<GlobalState>(
          t, last_numbers[i].name, start_values().*last_numbers[i].field, i,
          [](GlobalState& g, int k) -> double& { return g.*(last_numbers[k].field); });
    return t;
  }();
  return table;
}

// The attacks, after the table rules' keys: attack<k>name, attack<k>hit,
// attack<k>damage for k from 1 to 10, each written only when used.
Attack& attack_at(GlobalState& g, int i) { return g.attacks[static_cast<std::size_t>(i)]; }
const Table<GlobalState>& attack_table() {
  static const Table<GlobalState> table = [] {
    Table<GlobalState> t;
    for (int k = 1; k <= attack_count; ++k) {
      const std::string a = "attack" + std::to_string(k);
      add_text<GlobalState>(t, a + "name", {}, k - 1, [](GlobalState& g, int i) -> std::string& {
        return attack_at(g, i).name;
      });
      add_text<GlobalState>(t, a + "hit", {}, k - 1, [](GlobalState& g, int i) -> std::string& {
        return attack_at(g, i).hit;
      });
      add_text<GlobalState>(t, a + "damage", {}, k - 1, [](GlobalState& g, int i) -> std::string& {
        return attack_at(g, i).damage;
      });
    }
    return t;
  }();
  return table;
}

// The caster's keys, after critrange: slot1max..slot9max, slot1used..
// slot9used, the pact pool, the spellcasting ability, concentration.
CasterValues& caster(GlobalState& g) { return g.caster; }
std::size_t level(int i) { return static_cast<std::size_t>(i); }
const Table<GlobalState>& caster_table() {
  static const Table<GlobalState> table = [] {
    Table<GlobalState> t;
    for (int k = 1; k <= slot_levels; ++k)
      add_number<GlobalState>(
          t, "slot" + std::to_string(k) + "max", 0, k - 1,
          [](GlobalState& g, int i) -> double& { return caster(g).slotmax[level(i)]; });
    for (int k = 1; k <= slot_levels; ++k)
      add_number<GlobalState>(
          t, "slot" + std::to_string(k) + "used", 0, k - 1,
          [](GlobalState& g, int i) -> double& { return caster(g).slotused[level(i)]; });
    const CasterValues start;
    const std::pair<const char*, double CasterValues::*> numbers[] = {
        {"pactmax", &CasterValues::pactmax},
        {"pactlevel", &CasterValues::pactlevel},
        {"pactused", &CasterValues::pactused},
        {"spellability", &CasterValues::spellability},
        {"concentration", &CasterValues::concentration},
    };
    for (int i = 0; i < static_cast<int>(std::size(numbers)); ++i)
      add_number<GlobalState>(
          t, numbers[i].first, start.*numbers[i].second, i, [](GlobalState& g, int k) -> double& {
            static constexpr double CasterValues::*fields[] = {
                &CasterValues::pactmax, &CasterValues::pactlevel, &CasterValues::pactused,
                &CasterValues::spellability, &CasterValues::concentration};
            return caster(g).*fields[k];
          });
    add_text<GlobalState>(t, "concentrationspell", "", 0, [](GlobalState& g, int) -> std::string& {
      return caster(g).concentrationspell;
    });
    return t;
  }();
  return table;
}

// The character keys of profile n and the keys written last: every value of
// a profile that is no preset or counter, but the table's own struct.
std::array<const Table<GlobalState>*, 4> profile_tables(int n) {
  return {&character_table(n), &last_table(), &caster_table(), &attack_table()};
}

// Undoes the packed index of a preset key together with slot(). With 8 slots, preset 3's slot 5
// has index 2 * 8 + 4 = 20: 20 / 8 gives make[2] and 20 % 8 gives element 4.
PresetDefinition& preset(PresetRecord& r, int i) {
  return r.make[static_cast<std::size_t>(i / preset_slots)];
}
std::size_t slot(int i) { return static_cast<std::size_t>(i % preset_slots); }
ResourceRow& row(PresetRecord& r, int i) { return r.rows[static_cast<std::size_t>(i)]; }

// The 260 preset keys, then the 30 resource keys. A preset key's index is
// (P - 1) * preset_slots + (S - 1).
const Table<PresetRecord>& preset_table() {
  static const Table<PresetRecord> table = [] {
    Table<PresetRecord> t;
    for (int p = 1; p <= preset_count; ++p) {
      const std::string make = "make" + std::to_string(p);
      // The index of the preset's slot 1. The two text keys use it too, since their accessors only
      // divide it to find the preset and ignore the slot.
      const int first = (p - 1) * preset_slots;
      add_text<PresetRecord>(
          t, make + "name", "Make " + std::to_string(p), first,
          [](PresetRecord& r, int i) -> std::string& { return preset(r, i).name; });
      add_text<PresetRecord>(
          t, make + "totalname", "TOTAL", first,
          [](PresetRecord& r, int i) -> std::string& { return preset(r, i).totalname; });
      for (int s = 1; s <= preset_slots; ++s)
        add_number<PresetRecord>(
            t, make + "value" + std::to_string(s), 0, first + s - 1,
            [](PresetRecord& r, int i) -> double& { return preset(r, i).value[slot(i)]; });
      for (int s = 1; s <= preset_slots; ++s)
        add_number<PresetRecord>(
            t, make + "value" + std::to_string(s) + "amount", 1, first + s - 1,
            [](PresetRecord& r, int i) -> double& { return preset(r, i).valueamount[slot(i)]; });
      for (int s = 1; s <= preset_slots; ++s)
        add_number<PresetRecord>(
            t, make + "usevalue" + std::to_string(s), 0, first + s - 1,
            [](PresetRecord& r, int i) -> double& { return preset(r, i).usevalue[slot(i)]; });
    }
    // From here the index is the plain row number, from 0. Three loops rather than one keep the
    // write order by family: every rq key, then every rqm key, then every rn key.
    for (int k = 1; k <= resource_rows; ++k)
      add_number<PresetRecord>(t, "rq" + std::to_string(k), 1, k - 1,
                               [](PresetRecord& r, int i) -> double& { return row(r, i).rq; });
    for (int k = 1; k <= resource_rows; ++k)
      add_number<PresetRecord>(t, "rqm" + std::to_string(k), 1, k - 1,
                               [](PresetRecord& r, int i) -> double& { return row(r, i).rqm; });
    for (int k = 1; k <= resource_rows; ++k)
      add_text<PresetRecord>(t, "rn" + std::to_string(k), "Resource " + std::to_string(k), k - 1,
                             [](PresetRecord& r, int i) -> std::string& { return row(r, i).rn; });
    return t;
  }();
  return table;
}

// The table's keys, kept after the resource keys in this order: hit points,
// hit dice, conditions (a text), exhaustion, the refills. Every missing key
// reads as 0: nothing set. More keys of the profile go after this block.
struct TableNumber {
  const char* name;
  double TableValues::*field;
};
constexpr TableNumber table_numbers[] = {
    {"hp", &TableValues::hp},
    {"hpmax", &TableValues::hpmax},
    {"hptemp", &TableValues::hptemp},
    {"hitdicemax", &TableValues::hitdicemax},
    {"hitdiceleft", &TableValues::hitdiceleft},
};
constexpr const char* conditions_key = "conditions";
constexpr const char* exhaustion_key = "exhaustion";
std::string rest_key(int r) { return "rest" + std::to_string(r); }

// Kept apart from the Key tables because conditions is converted on the way, by conditions_mask
// here and conditions_text in the write, which an accessor returning a plain reference cannot do.
// A missing text is converted from "".
template <class S>
void read_table_keys(const S& s, const std::string& section, TableValues& t) {
  for (const TableNumber& k : table_numbers) t.*k.field = s.read_number(section, k.name, 0);
  t.conditions = conditions_mask(s.read_text(section, conditions_key, ""));
  t.exhaustion = s.read_number(section, exhaustion_key, 0);
  for (int r = 1; r <= resource_rows; ++r)
    t.rest[static_cast<std::size_t>(r - 1)] = s.read_number(section, rest_key(r), 0);
}

// The keys added beside the first rules' 327 are written only when used: a
// value other than the default, or a key the file already holds (set back
// to its default, it stays). A profile that uses none is saved key for key
// and byte for byte as the first rules' file.
template <class S>
bool write_added(const S& s, std::string_view section, std::string_view key, bool is_default) {
  return !is_default || s.file().text(section, key).has_value();
}

template <class S>
void write_added_number(S& s, const std::string& section, std::string_view key, double v,
                        double def) {
  if (write_added(s, section, key, v == def)) s.write_number(section, key, v);
}

template <class S>
void write_table_keys(S& s, const std::string& section, const TableValues& t) {
  for (const TableNumber& k : table_numbers) write_added_number(s, section, k.name, t.*k.field, 0);
  const std::string conditions = conditions_text(t.conditions);
  if (write_added(s, section, conditions_key, conditions.empty()))
    s.write_text(section, conditions_key, conditions);
  write_added_number(s, section, exhaustion_key, t.exhaustion, 0);
  for (int r = 1; r <= resource_rows; ++r)
    write_added_number(s, section, rest_key(r), t.rest[static_cast<std::size_t>(r - 1)], 0);
}

// Made once: the key index keeps views of these names.
const std::vector<std::string>& table_key_names() {
  static const std::vector<std::string> names = [] {
    // The same 17 names in the same order as write_table_keys: 5 numbers, conditions, exhaustion
    // and 10 rest keys. A key added there but not here would not count as a profile key.
    std::vector<std::string> v;
    for (const TableNumber& k : table_numbers) v.emplace_back(k.name);
    v.emplace_back(conditions_key);
    v.emplace_back(exhaustion_key);
    for (int r = 1; r <= resource_rows; ++r) v.push_back(rest_key(r));
    return v;
  }();
  return names;
}

// Assigns the field of each row whether or not its key is stored, so a missing key replaces the
// old value with the default. Fields of r that have no row keep what they held.
template <class S, class R>
void read_keys(const S& s, const std::string& section, const Table<R>& table, R& r) {
  for (const Key<R>& k : table) {
    if (k.text)
      k.text_field(r, k.index) = s.read_text(section, k.name, k.text_default);
    else
      k.number(r, k.index) = s.read_number(section, k.name, k.number_default);
  }
}

// The accessors hand out references for both ways; writing only reads them.
// The keys of an added table are written only when used (write_added).
template <class S, class R>
void write_keys(S& s, const std::string& section, const Table<R>& table, const R& r,
                bool added = false) {
  R& source = const_cast<R&>(r);
  for (const Key<R>& k : table) {
    if (k.text) {
      const std::string& v = k.text_field(source, k.index);
      if (!added || write_added(s, section, k.name, v == k.text_default))
        s.write_text(section, k.name, v);
    } else {
      const double v = k.number(source, k.index);
      if (!added || write_added(s, section, k.name, v == k.number_default))
        s.write_number(section, k.name, v);
    }
  }
}

// The gate in front of character_table and its unchecked index.
bool valid_profile(int n) { return n >= 1 && n <= profile_count; }

}  // namespace

std::string profile_section(int n) { return "Save" + std::to_string(n); }

// The range is tested before the cast, because converting a double that does not fit an int is
// undefined. NaN fails the first comparison and so gives 1 as well.
int known_profile(double profile) {
  const bool known = profile >= 1 && profile <= profile_count && profile == std::floor(profile);
  return known ? static_cast<int>(profile) : 1;
}

// The remainder makes the wrap: 2 % 4 + 1 is 3, and 4 % 4 + 1 is 1. An unknown number counts as 1
// first, so 9 leads to 2.
int next_profile(int n) { return known_profile(n) % profile_count + 1; }

// Also the accessor of the name row in the character table, where n arrives as the key's index.
std::string& profile_name(GlobalState& g, int n) {
  switch (n) {
    case 2:
      return g.profilename2;
    case 3:
      return g.profilename3;
    case 4:
      return g.profilename4;
    default:
      return g.profilename1;
  }
}

const std::string& profile_name(const GlobalState& g, int n) {
  return profile_name(const_cast<GlobalState&>(g), n);
}

// Walks the table that read_preset_keys uses, so the result equals a read of a section with none
// of these keys: preset 2 is named "Make 2", resource 3 "Resource 3". A bare PresetRecord would
// have empty names and amounts of 0.
PresetRecord default_presets() {
  PresetRecord r;
  for (const Key<PresetRecord>& k : preset_table()) {
    if (k.text)
      k.text_field(r, k.index) = k.text_default;
    else
      k.number(r, k.index) = k.number_default;
  }
  return r;
}

void read_character_keys(const SaveStore& s, int n, GlobalState& g) {
  if (!valid_profile(n)) return;
  read_keys(s, profile_section(n), character_table(n), g);
  read_table_keys(s, profile_section(n), g.table);
  read_keys(s, profile_section(n), last_table(), g);
  read_keys(s, profile_section(n), caster_table(), g);
  read_keys(s, profile_section(n), attack_table(), g);
}

// Leaves out the TableValues keys and critrange, though the read takes them: write_profile adds
// them itself, after the presets. Calling this alone does not save them.
void write_character_keys(SaveStore& s, int n, const GlobalState& g) {
  if (valid_profile(n)) write_keys(s, profile_section(n), character_table(n), g);
}

void read_preset_keys(const SaveStore& s, int n, PresetRecord& r) {
  if (valid_profile(n))
    read_keys(s, profile_section(n), preset_table(), r);
  else
    r = default_presets();
}

void write_preset_keys(SaveStore& s, int n, const PresetRecord& r) {
  if (valid_profile(n)) write_keys(s, profile_section(n), preset_table(), r);
}

bool is_profile_key(int n, std::string_view key) { return profile_key_place(n, key) >= 0; }

int profile_key_place(int n, std::string_view key) {
  if (!valid_profile(n)) return -1;
  // A file may hold a million keys: one look-up each. Either case, as the
  // reader takes them.
  struct Names {
    std::vector<std::string_view> names;
    NameIndex index;
  };
  static const std::vector<Names> keys = [] {
    std::vector<Names> all(profile_count);
    for (int k = 1; k <= profile_count; ++k) {
      Names& p = all[static_cast<std::size_t>(k - 1)];
      const auto add = [&p](const std::string& name) {
        p.index.add(name, p.names.size());
        p.names.push_back(name);
      };
      for (const auto& key : character_table(k)) add(key.name);
      for (const auto& key : preset_table()) add(key.name);
      for (const auto& key : table_key_names()) add(key);
      for (const auto& key : last_table()) add(key.name);
      for (const auto& key : caster_table()) add(key.name);
      for (const auto& key : attack_table()) add(key.name);
      if (p.names.size() != static_cast<std::size_t>(profile_key_count)) std::abort();
    }
    return all;
  }();
  const Names& p = keys[static_cast<std::size_t>(n - 1)];
  const std::size_t at = p.index.find(key, p.names.data(), [](const void* names, std::size_t i) {
    return static_cast<const std::string_view*>(names)[i];
  });
  return at == NameIndex::none ? -1 : static_cast<int>(at);
}

namespace {

// A parsed file of our own, read and written as a SaveStore is.
struct FileKeys {
  IniFile& f;
  std::string read_text(std::string_view section, std::string_view key,
                        std::string_view def) const {
    return f.text(section, key).value_or(std::string(def));
  }
  double read_number(std::string_view section, std::string_view key, double def) const {
    return f.number(section, key).value_or(def);
  }
  void write_text(std::string_view section, std::string_view key, std::string_view v) {
    f.set_text(section, key, v);
  }
  void write_number(std::string_view section, std::string_view key, double v) {
    f.set_number(section, key, v);
  }
  const IniFile& file() const { return f; }
};

}  // namespace

void read_profile_keys(const IniFile& f, int n, GlobalState& g, PresetRecord& r) {
  if (!valid_profile(n)) return;
  const FileKeys k{const_cast<IniFile&>(f)};
  read_keys(k, profile_section(n), character_table(n), g);
  read_keys(k, profile_section(n), preset_table(), r);
  read_table_keys(k, profile_section(n), g.table);
  read_keys(k, profile_section(n), last_table(), g);
  read_keys(k, profile_section(n), caster_table(), g);
  read_keys(k, profile_section(n), attack_table(), g);
}

void write_profile_keys(IniFile& f, int n, const GlobalState& g, const PresetRecord& r) {
  if (!valid_profile(n)) return;
  FileKeys k{f};
  write_keys(k, profile_section(n), character_table(n), g);
  write_keys(k, profile_section(n), preset_table(), r);
  write_table_keys(k, profile_section(n), g.table);
  write_keys(k, profile_section(n), last_table(), g, true);
  write_keys(k, profile_section(n), caster_table(), g, true);
  write_keys(k, profile_section(n), attack_table(), g, true);
}

void write_profile(SaveStore& s, int n, const GlobalState& g, const PresetRecord& r) {
  if (!valid_profile(n)) return;
  s.write_number(save_section, profile_key, n);
  write_character_keys(s, n, g);
  write_preset_keys(s, n, r);
  write_table_keys(s, profile_section(n), g.table);
  write_keys(s, profile_section(n), last_table(), g, true);
  write_keys(s, profile_section(n), caster_table(), g, true);
  write_keys(s, profile_section(n), attack_table(), g, true);
}

void copy_profile_values(GlobalState& to, const GlobalState& from, int n) {
  if (n < 1 || n > profile_count) return;
  // The keys' field functions take a record to write; `from` is only read.
  GlobalState& source = const_cast<GlobalState&>(from);
  for (const Table<GlobalState>* t : profile_tables(n))
    for (const Key<GlobalState>& k : *t) {
      if (k.text)
        k.text_field(to, k.index) = k.text_field(source, k.index);
      else
        k.number(to, k.index) = k.number(source, k.index);
    }
  to.table = from.table;
  to.attacks = from.attacks;
}

bool same_profile_numbers(const GlobalState& a, const GlobalState& b, int n) {
  if (n < 1 || n > profile_count) return true;
  // Both are only read.
  GlobalState& x = const_cast<GlobalState&>(a);
  GlobalState& y = const_cast<GlobalState&>(b);
  for (const Table<GlobalState>* t : profile_tables(n))
    for (const Key<GlobalState>& k : *t)
      if (!k.text && k.number(x, k.index) != k.number(y, k.index)) return false;
  // The spell's name and the attacks' texts are the texts among them.
  return a.table == b.table && a.caster.concentrationspell == b.caster.concentrationspell &&
         a.attacks == b.attacks;
}

}  // namespace rollbook
