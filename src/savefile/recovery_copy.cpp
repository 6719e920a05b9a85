#include "savefile/recovery_copy.hpp"

#include <cmath>

#include "savefile/ini_file.hpp"

namespace rollbook {

namespace {

// "1" for the newest of profile 1, "1.2" for the second of its older ones.
std::string entry_name(int n, std::size_t older) {
  return std::to_string(n) + (older == 0 ? "" : "." + std::to_string(older));
}

// A stored number as a whole count: anything else (a hand edit) is 0.
std::int64_t whole(std::optional<double> v) {
  // The upper limit lies below 2^53, so counts up to it are exact in a double and fit the cast. A
  // fraction is cut off: 12.9 gives 12.
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 9.0e15) return 0;
  return static_cast<std::int64_t>(*v);
}

// Profile n's keys as a section named `name`, in Save.sav's own form: the
// keys are written as profile n's section of a file of their own, whose
// one header line then takes the name.
std::string section_text(std::string_view name, int n, const GlobalState& character,
                         const PresetRecord& presets) {
  IniFile f;
  write_profile_keys(f, n, character, presets);
  const std::string bytes = f.serialise();
  const std::size_t eol = bytes.find('\n');
  if (eol == std::string::npos) return {};
  return "[" + std::string(name) + "]" + bytes.substr(eol);
}

// The section `name` read as profile n's own: its keys, one by one, as
// profile n's section of a file of their own. nullopt when there is none.
std::optional<ProfileValues> section_values(const IniFile& f, std::string_view name, int n) {
  if (!f.has_section(name)) return std::nullopt;
  IniFile own;
  const std::string section = profile_section(n);
  for (const std::string& key : f.key_names(name))
    if (const auto v = f.text(name, key)) own.set_text(section, key, *v);
  ProfileValues v{start_values(), default_presets()};
  read_profile_keys(own, n, v.character, v.presets);
  clamp(v.character);
  return v;
}

void encode_entry(IniFile& head, std::string& tail, int n, std::size_t older,
                  const KeptProfile& k) {
  const std::string name = entry_name(n, older);
  head.set_number(recovery_section, "kept" + name, static_cast<double>(k.since_ms));
  if (older == 0)
    write_profile_keys(head, n, k.character, k.presets);
  else
    tail += section_text("Save" + name, n, k.character, k.presets);
  if (k.base) tail += section_text("Base" + name, n, k.base->character, k.base->presets);
}

// Entry `older` of profile n, when the copy names it and holds its values.
std::optional<KeptProfile> decode_entry(const IniFile& f, int n, std::size_t older) {
  const std::string name = entry_name(n, older);
  const auto since = f.number(recovery_section, "kept" + name);
  if (!since) return std::nullopt;
  const auto values = section_values(f, "Save" + name, n);
  if (!values) return std::nullopt;
  return KeptProfile{whole(since), values->character, values->presets,
                     section_values(f, "Base" + name, n)};
}

}  // namespace

bool RecoveryCopy::empty() const {
  for (const auto& k : kept)
    if (k) return false;
  for (const auto& o : older)
    if (!o.empty()) return false;
  return true;  // a save's mark alone keeps nothing
}

void RecoveryCopy::base_on(const std::optional<std::string>& save_bytes) {
  based_on_file = save_bytes.has_value();
  base_size = save_bytes ? save_bytes->size() : 0;
  base_hash = save_bytes ? save_hash(*save_bytes) : std::string();
}

bool RecoveryCopy::based_on(const std::optional<std::string>& save_bytes) const {
  // A missing save matches only a copy made when there was none; an empty save counts as present.
  // Below, the hash is computed only when the sizes agree.
  if (!save_bytes) return !based_on_file;
  return based_on_file && base_size == save_bytes->size() && base_hash == save_hash(*save_bytes);
}

std::string save_hash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the right, four bits a turn, so leading zeros stay and the text is always 16
  // digits: 0x2f ends in "002f".
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 15];
  return out;
}

std::string encode_recovery(const RecoveryCopy& copy) {
  IniFile f;
  // Milliseconds since 1970 stay whole in a double until the year 285,000.
  f.set_number(recovery_section, "written", static_cast<double>(copy.written_ms));
  f.set_number(recovery_section, "savefound", copy.based_on_file ? 1 : 0);
  f.set_number(recovery_section, "savesize", static_cast<double>(copy.base_size));
  f.set_text(recovery_section, "savehash", copy.base_hash);
  // The newest values in "SaveN", where a copy has always had them; the
  // rest after them.
  std::string tail;
  for (int n = 1; n <= profile_count; ++n) {
    if (const auto& k = copy.of(n)) encode_entry(f, tail, n, 0, *k);
    const auto& older = copy.older_of(n);
    for (std::size_t i = 0; i < older.size() && i < kept_older_most; ++i)
      encode_entry(f, tail, n, i + 1, older[i]);
    if (!copy.saving[static_cast<std::size_t>(n - 1)].empty())
      f.set_text(recovery_section, "saving" + std::to_string(n),
                 copy.saving[static_cast<std::size_t>(n - 1)]);
  }
  return f.serialise() + tail;
}

std::optional<RecoveryCopy> decode_recovery(std::string_view bytes) {
  const IniFile f = IniFile::parse(bytes);
  if (!f.has_section(recovery_section)) return std::nullopt;
  RecoveryCopy copy;
  copy.written_ms = whole(f.number(recovery_section, "written"));
  copy.based_on_file = f.number(recovery_section, "savefound").value_or(0) == 1;
  copy.base_size = static_cast<std::uint64_t>(whole(f.number(recovery_section, "savesize")));
  copy.base_hash = f.text(recovery_section, "savehash").value_or("");
  for (int n = 1; n <= profile_count; ++n) {
    copy.of(n) = decode_entry(f, n, 0);
    // Older ones are numbered from 1 without a gap; the first missing ends them.
    for (std::size_t i = 1; i <= kept_older_most; ++i) {
      auto k = decode_entry(f, n, i);
      if (!k) break;
      copy.older_of(n).push_back(std::move(*k));
    }
    copy.saving[static_cast<std::size_t>(n - 1)] =
        f.text(recovery_section, "saving" + std::to_string(n)).value_or("");
  }
  return copy;
}

ProfileValues saved_profile(const SaveStore& s, int n) {
  ProfileValues v{start_values(), default_presets()};
  read_character_keys(s, n, v.character);
  clamp(v.character);
  read_preset_keys(s, n, v.presets);
  return v;
}

ProfileValues brought_over(int n, const KeptProfile& kept, const ProfileValues& now) {
  if (!kept.base) return kept.values();
  IniFile mine, base, file;
  write_profile_keys(mine, n, kept.character, kept.presets);
  write_profile_keys(base, n, kept.base->character, kept.base->presets);
  write_profile_keys(file, n, now.character, now.presets);
  // Save.sav as it was when the values were made: every value of theirs stands.
  if (base.serialise() == file.serialise()) return kept.values();
  const std::string section = profile_section(n);
  IniFile out;
  for (const IniFile* from : {&mine, &file, &base})
    for (const std::string& key : from->key_names(section)) {
      if (out.text(section, key)) continue;
      const auto m = mine.text(section, key), b = base.text(section, key),
                 now_value = file.text(section, key);
      const auto& pick = m != b && now_value == b ? m : now_value;
      if (pick) out.set_text(section, key, *pick);
    }
  ProfileValues v{start_values(), default_presets()};
  read_profile_keys(out, n, v.character, v.presets);
  clamp(v.character);
  return v;
}

}  // namespace rollbook
