/*
 * Turns the unsaved profiles into INI text and back, and ties them to the save they were made
 * against. base_on() records that save's presence, size and hash, which encode_recovery() writes
 * beside the profiles. After decode_recovery() has restored them, based_on() compares them with
 * the save at hand.
 */
#include "savefile/recovery_copy.hpp"

#include <cmath>

#include "savefile/ini_file.hpp"

namespace rollbook {

namespace {

std::string kept_key(int n) { return "kept" + std::to_string(n); }

// A stored number as a whole count: anything else (a hand edit) is 0.
std::int64_t whole(std::optional<double> v) {
  // The upper limit lies below 2^53, so counts up to it are exact in a double and fit the cast. A
  // fraction is cut off: 12.9 gives 12.
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 9.0e15) return 0;
  return static_cast<std::int64_t>(*v);
}

}  // namespace

bool RecoveryCopy::empty() const {
  for (const auto& k : kept)
    if (k) return false;
  return true;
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
  for (int n = 1; n <= profile_count; ++n)
    if (const auto& k = copy.of(n))
      f.set_number(recovery_section, kept_key(n), static_cast<double>(k->since_ms));
  for (int n = 1; n <= profile_count; ++n)
    if (const auto& k = copy.of(n)) write_profile_keys(f, n, k->character, k->presets);
  return f.serialise();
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
    // A profile is kept when the copy says so and holds its section.
    if (!f.number(recovery_section, kept_key(n)) || !f.has_section(profile_section(n))) continue;
    KeptProfile k{whole(f.number(recovery_section, kept_key(n))), start_values(),
                  default_presets()};
    read_profile_keys(f, n, k.character, k.presets);
    clamp(k.character);
    copy.of(n) = std::move(k);
  }
  return copy;
}

}  // namespace rollbook
