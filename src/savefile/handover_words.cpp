/*
 * Puts a merge into words for the player: a heading for the handover and one line for each changed
 * key. change_line joins a label from key_label with the old and new values from shown_value,
 * where a missing value is looked up among the defaults. Labels of counters depend on the
 * profile's own keys, since the player can name them. Nothing here changes a profile or a
 * handover.
 */
#include "savefile/handover_words.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "savefile/ini_file.hpp"

namespace rollbook {

namespace {

struct Label {
  const char* key;
  const char* label;
};
// Keys with one fixed name, matched whole; keys that carry a number are taken apart in key_label.
constexpr Label labels[] = {
    {"strength", "Strength"},
    {"dexterity", "Dexterity"},
    {"constitution", "Constitution"},
    {"intelligence", "Intelligence"},
    {"wisdom", "Wisdom"},
    {"charisma", "Charisma"},
    {"proficiency", "Proficiency"},
    {"hitdice", "Hit die"},
    {"dcustomn", "Custom die"},
    {"diceamount", "Dice"},
    {"failures", "Death save failures"},
    {"saves", "Death save successes"},
    {"hp", "Hit points"},
    {"hpmax", "Hit point maximum"},
    {"hptemp", "Temporary hit points"},
    {"hitdicemax", "Hit dice"},
    {"hitdiceleft", "Hit dice left"},
    {"conditions", "Conditions"},
    {"exhaustion", "Exhaustion"},
    {"critrange", "Critical range"},
    {"pactmax", "Pact slots"},
    {"pactlevel", "Pact slot level"},
    {"pactused", "Pact slots used"},
    {"spellability", "Spellcasting ability"},
    {"concentration", "Concentrating"},
    {"concentrationspell", "Concentration spell"},
};

// The number after `prefix` in key ("rq" and "rq7" give 7), or 0.
int numbered(std::string_view key, std::string_view prefix, std::string_view suffix = "") {
  // The length test asks for at least one character between prefix and suffix, and keeps the
  // lengths below from wrapping under zero.
  if (key.substr(0, prefix.size()) != prefix || key.size() <= prefix.size() + suffix.size())
    return 0;
  if (key.substr(key.size() - suffix.size()) != suffix) return 0;
  // For "slot3max" with "slot" and "max" this is "3". For "rqm4" with "rq" it is "m4", which is no
  // number, so a maximum is not mistaken for its counter.
  const std::string_view digits =
      key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
  int v = 0;
  for (char c : digits) {
    // Stopping once v is past 1000 keeps a long run of digits from overflowing the int. A number
    // of 0 comes out the same as no match.
    if (c < '0' || c > '9' || v > 1000) return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string counter_name(int row, const ProfileKeys& keys) {
  // Callers pass the keys whose names the player should see; a counter without a name there goes
  // by its row.
  const KeyValue v = value_in(keys, "rn" + std::to_string(row));
  return v ? *v : "Resource " + std::to_string(row);
}

// The added keys that hold a text: unwritten at their default, they hold none.
bool added_text(std::string_view key) {
  return key == "conditions" || key == "concentrationspell" ||
         (key.starts_with("attack") &&
          (key.ends_with("name") || key.ends_with("hit") || key.ends_with("damage")));
}

std::string default_text(int n, const std::string& key) {
  // Defaults are not listed a second time here: a default profile is written out as INI and the
  // key is read from that. A key it does not write falls back to "none" for a text and "0" for a
  // number.
  IniFile f;
  write_profile_keys(f, n, start_values(), default_presets());
  return f.text(profile_section(n), key).value_or(added_text(key) ? "none" : "0");
}

}  // namespace

std::string key_label(int n, const std::string& key, const ProfileKeys& keys) {
  // The fixed names go first, then the numbered patterns. In those, 0 means no match, so each if
  // both tests the key and names its number.
  for (const Label& l : labels)
    if (key == l.key) return l.label;
  if (key == "profilename" + std::to_string(n)) return "Name";
  if (const int k = numbered(key, "prof")) return "Mark " + std::to_string(k);
  if (const int k = numbered(key, "rqm")) return counter_name(k, keys) + " maximum";
  if (const int k = numbered(key, "rq")) return counter_name(k, keys);
  if (const int k = numbered(key, "rn")) return "Resource " + std::to_string(k) + " name";
  if (const int k = numbered(key, "rest")) return counter_name(k, keys) + " refill";
  if (const int k = numbered(key, "make", "name")) return "Preset " + std::to_string(k) + " name";
  if (const int k = numbered(key, "slot", "max")) return "Level " + std::to_string(k) + " slots";
  if (const int k = numbered(key, "slot", "used"))
    return "Level " + std::to_string(k) + " slots used";
  for (const char* part : {"name", "hit", "damage"})
    if (const int k = numbered(key, "attack", part))
      return "Attack " + std::to_string(k) +
             (part[0] == 'n'   ? " name"
              : part[0] == 'h' ? " to hit"
                               : " damage");
  // Other preset keys show what follows "make" as it stands.
  if (key.rfind("make", 0) == 0) return "Preset " + key.substr(4);
  // A key with no label is still shown, under its own name, so that no change goes unsaid.
  return key;
}

std::string shown_value(int n, const std::string& key, const KeyValue& v) {
  std::string text = v ? *v : default_text(n, key);
  // Cut to 37 bytes and three dots, 40 in all, to keep the line short.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string change_line(int n, const std::string& key, const KeyValue& from, const KeyValue& to,
                        const ProfileKeys& keys) {
  const std::string label = key_label(n, key, keys);
  const std::string a = shown_value(n, key, from), b = shown_value(n, key, to);
  // Compared as shown, so a missing value counts as its default: a counter going from 1 to nothing
  // says "used", while 3 to 2 shows both numbers.
  if (numbered(key, "rq") && b == "0" && a != "0") return label + " used";
  return label + " " + a + " \u2192 " + b;
}

std::string handover_when(std::int64_t unix_ms, int minutes_east) {
  static constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The offset is added before the split into days, so the date turns at local midnight. A time
  // before 1970 shows as its first minute.
  const std::int64_t minutes = std::max<std::int64_t>(0, unix_ms / 60000 + minutes_east);
  std::int64_t days = minutes / 1440;
  const int in_day = static_cast<int>(minutes % 1440);
  // Days since 1970 to a civil date (the proleptic Gregorian calendar).
  days += 719468;
  // Days are now counted from 1 March of year 0, in eras of 400 years, each 146097 days long.
  // Starting years in March puts the leap day last, where it shifts no other month.
  const std::int64_t era = days / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. For 1 January 1970, doe is 135080, yoe 369 and doy 306, so mp is
  // 10, the day 1 and the month 10 - 9 = 1.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return std::string(months[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(day) +
         " " + two(in_day / 60) + ":" + two(in_day % 60);
}

std::string handover_heading(const Handover& h, const std::string& name, int changes, int conflicts,
                             int minutes_east) {
  std::string line = "From the " + h.device + ", " + handover_when(h.time_ms, minutes_east) + ": " +
                     name + ", " + std::to_string(changes) +
                     (changes == 1 ? " change" : " changes");
  // Conflicts are named only when there are some; `changes` is printed as the caller counted it.
  if (conflicts > 0) line += ", " + std::to_string(conflicts) + " to pick";
  return line;
}

}  // namespace rollbook
