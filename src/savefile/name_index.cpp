/*
 * Looks names up by hash in a table that holds only hashes and places, so a hash match is
 * confirmed by asking the owner for the name. Collisions move on to the next slot, wrapping at the
 * end, and a search stops at the first empty one.
 */
#include "savefile/name_index.hpp"

namespace rollbook {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint32_t hash_of(std::string_view s) {
  std::uint32_t h = 2166136261u;  // FNV-1a over the lower-cased bytes
  for (const char c : s) h = (h ^ static_cast<unsigned char>(lower(c))) * 16777619u;
  return h;
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::size_t NameIndex::find(std::string_view name, const void* owner, NameAt name_at) const {
  // With no slots the mask below would wrap round and index nothing.
  if (slots_.empty()) return none;
  const std::uint32_t h = hash_of(name);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.place == 0) return none;
    if (s.hash == h && same_name(name_at(owner, s.place - 1), name)) return s.place - 1;
  }
}

void NameIndex::add(std::string_view name, std::size_t place) {
  // Growing first keeps half the slots empty, so the probing loops always end: the ninth name
  // makes 18 > 16 and doubles the table to 32.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  const std::uint32_t h = hash_of(name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].place != 0) i = (i + 1) & mask;
  slots_[i] = Slot{h, static_cast<std::uint32_t>(place + 1)};
  ++count_;
}

void NameIndex::grow() {
  std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2, Slot{0, 0});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  // Stored hashes are enough to place entries again, without asking the owner.
  for (const Slot& s : old) {
    if (s.place == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].place != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void NameIndex::clear() {
  slots_.clear();
  count_ = 0;
}

}  // namespace rollbook
