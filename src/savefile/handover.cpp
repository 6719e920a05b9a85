/*
 * Turns one profile's values into a text payload that carries its own check line, and reads such a
 * payload back. On the way out, profile_keys cuts the values down to the keys that differ from the
 * defaults, and make_payload writes them under a header section, followed by a hash of it all. On
 * the way in, read_payload tests size, hash, header and keys in turn, and ends at the first
 * failure with a message and no handover. Values become keys, and keys values, by way of an
 * IniFile in memory, so Save.sav is not touched here.
 */
#include "savefile/handover.hpp"

#include <cmath>

#include "savefile/ini_file.hpp"

namespace rollbook {

namespace {

constexpr const char* handover_section = "Handover";
constexpr std::string_view check_key = "check=";

ProfileKeys all_keys(int n, const ProfileValues& v) {
  IniFile f;
  write_profile_keys(f, n, v.character, v.presets);
  ProfileKeys out;
  const std::string section = profile_section(n);
  for (const std::string& key : f.key_names(section))
    if (const auto value = f.text(section, key)) out[key] = *value;
  return out;
}

const ProfileKeys& default_keys(int n) {
  // Built at the first call and kept for the run, so the reference returned stays good. n must be
  // 1 to profile_count: it is not checked here.
  static const std::array<ProfileKeys, profile_count> each = [] {
    std::array<ProfileKeys, profile_count> all;
    for (int k = 1; k <= profile_count; ++k)
      all[static_cast<std::size_t>(k - 1)] = all_keys(k, {start_values(), default_presets()});
    return all;
  }();
  return each[static_cast<std::size_t>(n - 1)];
}

// A count kept in the payload: whole and not negative, or none.
std::optional<std::int64_t> count_of(std::optional<double> v) {
  // Doubles hold every whole number up to 9.0e15 exactly, so the cast loses nothing. A NaN passes
  // both comparisons but fails the last test, as it never equals itself.
  if (!v || *v < 0 || *v > 9.0e15 || std::floor(*v) != *v) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}

// Splits off the check line: "a\ncheck=12\n" gives the body "a\n" and the hash "12". Without a
// whole check line at the end the body is "", which read_payload then refuses as no handover.
std::string body_of(std::string_view payload, std::string& hash) {
  if (payload.empty() || payload.back() != '\n') return {};
  // The search starts before the closing newline, or it would find that one and not the start of
  // the last line.
  const std::size_t start = payload.rfind('\n', payload.size() - 2);
  const std::size_t line = start == std::string_view::npos ? 0 : start + 1;
  const std::string_view last = payload.substr(line, payload.size() - 1 - line);
  if (last.substr(0, check_key.size()) != check_key) return {};
  hash = std::string(last.substr(check_key.size()));
  return std::string(payload.substr(0, line));
}

// A value bare when it is a number in our own form, quoted otherwise.
void put_value(IniFile& f, const std::string& section, const std::string& key,
               const std::string& value) {
  const auto number = parse_number(value);
  // A text such as "007" would come back as "7" if it were written as a number, so it is quoted
  // and keeps its zeros.
  if (number && shortest_number(*number) == value)
    f.set_number(section, key, *number);
  else
    f.set_text(section, key, value);
}

PayloadRead refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// The profile's section of the payload, key by key; false for a key no
// profile of the slot has, which is refused rather than merged.
bool read_keys(const IniFile& f, int slot, ProfileKeys& keys, std::string& stray) {
  const std::string section = profile_section(slot);
  for (const std::string& key : f.key_names(section)) {
    if (!is_profile_key(slot, key)) {
      stray = key;
      return false;
    }
    keys[key] = f.text(section, key).value_or("");
  }
  return true;
}

}  // namespace

ProfileKeys profile_keys(int n, const ProfileValues& v) {
  ProfileKeys out = all_keys(n, v);
  const ProfileKeys& defaults = default_keys(n);
  for (auto it = out.begin(); it != out.end();) {
    const auto d = defaults.find(it->first);
    // Both sides are texts made by all_keys, so equal values compare equal. A key with no default
    // stays in.
    it = d != defaults.end() && d->second == it->second ? out.erase(it) : std::next(it);
  }
  return out;
}

ProfileValues values_of_keys(int n, const ProfileKeys& keys) {
  IniFile f;
  const std::string section = profile_section(n);
  // Over every default written out: a key missing is its default, even
  // where a load of Save.sav without it reads another (hitdice).
  for (const auto& [key, value] : default_keys(n)) put_value(f, section, key, value);
  // Second, so that a key given replaces the default just written.
  for (const auto& [key, value] : keys) put_value(f, section, key, value);
  ProfileValues v{start_values(), default_presets()};
  read_profile_keys(f, n, v.character, v.presets);
  clamp(v.character);
  return v;
}

std::string make_payload(const Handover& h) {
  IniFile f;
  f.set_number(handover_section, "format", handover_format);
  f.set_number(handover_section, "slot", h.slot);
  f.set_number(handover_section, "revision", static_cast<double>(h.revision));
  f.set_text(handover_section, "device", h.device);
  f.set_number(handover_section, "time", static_cast<double>(h.time_ms));
  const std::string section = profile_section(h.slot);
  for (const auto& [key, value] : h.keys) put_value(f, section, key, value);
  const std::string body = f.serialise();
  // The hash covers the body byte for byte, and body_of finds the check line only if the body ends
  // in a newline.
  return body + std::string(check_key) + save_hash(body) + "\n";
}

PayloadRead read_payload(std::string_view payload) {
  if (payload.size() > max_handover_payload)
    return refuse("This handover is too large to take in. Nothing was changed.");
  std::string hash;
  const std::string body = body_of(payload, hash);
  const IniFile f = IniFile::parse(body);
  if (!f.has_section(handover_section))
    return refuse("This is not a handover. Nothing was changed.");
  // Before any field is believed. A later format must keep this section and check line as they
  // are, or its payload is refused here and never reaches the message about a newer Rollbook.
  if (hash != save_hash(body))
    return refuse("This handover was changed or cut short on its way. Nothing was changed.");
  const auto format = count_of(f.number(handover_section, "format"));
  if (!format || *format < 1) return refuse("This is not a handover. Nothing was changed.");
  if (*format > handover_format)
    return refuse(
        "This handover comes from a newer Rollbook: update this one to take it in. Nothing was "
        "changed.");
  const auto slot = count_of(f.number(handover_section, "slot"));
  const auto revision = count_of(f.number(handover_section, "revision"));
  const auto time = count_of(f.number(handover_section, "time"));
  // The range test comes before the slot is narrowed to int and used to pick a profile's defaults.
  if (!slot || *slot < 1 || *slot > profile_count || !revision || !time)
    return refuse("This handover names no profile this app has. Nothing was changed.");
  Handover h{static_cast<int>(*slot),
             *revision,
             f.text(handover_section, "device").value_or(""),
             *time,
             {}};
  std::string stray;
  // A foreign section without keys is let through, as it carries nothing to lose.
  for (const std::string& name : f.section_names())
    if (name != handover_section && name != profile_section(h.slot) && !f.key_names(name).empty())
      stray = "[" + name + "]";
  if (!stray.empty() || !read_keys(f, h.slot, h.keys, stray))
    return refuse("This handover holds a key no profile has (" + stray.substr(0, 40) +
                  "). Nothing was changed.");
  // Through the clamps, as a load of Save.sav reads them.
  h.keys = profile_keys(h.slot, values_of_keys(h.slot, h.keys));
  return {std::move(h), {}};
}

}  // namespace rollbook
