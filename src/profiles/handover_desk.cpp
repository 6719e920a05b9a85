#include "profiles/handover_desk.hpp"

#include "profiles/profile_guard.hpp"
#include "savefile/handover_text.hpp"
#include "savefile/handover_words.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/save_store.hpp"

#include <utility>

namespace rollbook {

namespace {

constexpr std::string_view payload_start = "[Handover]";

int current(const Game& g) { return known_profile(g.state().profile); }

// Bytes read as a Save.sav, never written: none for a file that holds
// nothing, which an empty profile reads as.
struct BytesOnly : ByteStore {
  explicit BytesOnly(std::optional<std::string> b = std::nullopt) : bytes(std::move(b)) {}
  std::optional<std::string> read() override { return bytes; }
  bool replace(std::string_view) override { return false; }
  void remove() override {}
  std::optional<std::string> bytes;
};

// What a build without a deflate says of a text it was handed: it cannot
// have come through the page's inflating, so it is taken as damaged.
struct NoInflate : Deflate {
  std::string pack(std::string_view) override { return {}; }
  Unpacked unpack(std::string_view, std::size_t, std::string&) override {
    return Unpacked::damaged;
  }
};

// The first profile other than the current one that holds nothing but what
// a profile the file has no section for reads as, or 0.
int empty_profile(Game& g) {
  BytesOnly none;
  SaveStore nothing(none);
  SaveStore s(g.save_store());
  for (int n = 1; n <= profile_count; ++n)
    if (n != current(g) &&
        profile_keys(n, saved_profile(s, n)) == profile_keys(n, saved_profile(nothing, n)))
      return n;
  return 0;
}

// The web app's address as this device's settings give it (a line
// webapp="https://..." the player adds to [Settings]), without its fragment;
// "" for none, or for anything but an http or https address.
std::string web_address(Game& g) {
  ByteStore* settings = g.services().settings;
  const std::optional<std::string> bytes = settings ? settings->read() : std::nullopt;
  if (!bytes) return {};
  std::string address = IniFile::parse(*bytes).text("Settings", "webapp").value_or("");
  address = address.substr(0, address.find('#'));
  const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
  return web && address.size() <= 512 && address.find_first_of(" \t\r\n\"<>") == std::string::npos
             ? address
             : std::string();
}

}  // namespace

HandoverRecord& HandoverDesk::record(Game& g) {
  if (record_) return *record_;
  ByteStore* store = g.services().handover;
  const std::optional<std::string> bytes = store ? store->read() : std::nullopt;
  record_ = bytes ? decode_handover_record(*bytes) : HandoverRecord{};
  if (record_->device.empty()) {
    record_->device = random_device_name(static_cast<int>(1000 + g.clock().now_ms() % 9000));
    keep_record(g);
  }
  return *record_;
}

void HandoverDesk::keep_record(Game& g) {
  if (ByteStore* store = g.services().handover; store && record_)
    store->replace(encode_handover_record(*record_));
}

ProfileKeys HandoverDesk::keys_of(Game& g, int n) {
  if (n == current(g)) {
    if (ProfileGuard* guard = profile_guard(g)) return profile_keys(n, guard->values_now(g));
  }
  SaveStore s(g.save_store());
  return profile_keys(n, saved_profile(s, n));
}

std::string HandoverDesk::device_name(Game& g) { return record(g).device; }

void HandoverDesk::set_device_name(Game& g, std::string_view name) {
  record(g).device = std::string(name.substr(0, 64));
  keep_record(g);
}

HandedOver HandoverDesk::hand_over(Game& g) {
  const int n = current(g);
  HandoverRecord before = record(g);
  const ProfileKeys keys = keys_of(g, n);
  const std::string payload =
      make_payload(rollbook::hand_over(*record_, n, keys, g.clock().now_ms()));
  Deflate* deflate = g.services().deflate;
  const std::string text = deflate ? handover_text(payload, *deflate) : std::string();
  if (payload.size() > max_handover_payload || text.size() > max_handover_text) {
    *record_ = std::move(before);
    return {{}, {}, "This profile is too large to hand over: shorten its names.", {}};
  }
  keep_record(g);
  const std::string address = web_address(g);
  last_made_ = {payload,
                text,
                {},
                address.empty() || text.empty() ? std::string()
                                                : address + std::string(handover_link_mark) + text};
  return last_made_;
}

std::string HandoverDesk::take_in(Game& g, std::string_view text, bool& ok) {
  ok = false;
  std::string payload;
  const std::string_view own = handover_text_in(text);
  if (own.substr(0, payload_start.size()) == payload_start) {
    payload = std::string(own) + (own.empty() || own.back() != '\n' ? "\n" : "");
  } else {
    // Without a deflate of its own (the page inflates before it hands the
    // payload in) a text is still read far enough to say what is wrong.
    NoInflate none;
    TextRead t = read_handover_text(text, g.services().deflate ? *g.services().deflate : none);
    if (!t.payload) return t.error;
    payload = std::move(*t.payload);
  }
  PayloadRead p = read_payload(payload);
  if (!p.handover) return p.error;
  Waiting w{std::move(*p.handover), 1, false, false, {}, false, {}};
  w.target = w.h.slot;
  w.stale = is_stale(record(g), w.h);
  if (!record(g).of(w.h.slot).base)
    if (const int empty = empty_profile(g)) w.target = empty;
  waiting_ = std::move(w);
  merge_ = merge(g);
  ok = true;
  return shown(g).heading;
}

std::string HandoverDesk::take_in_copy(Game& g, std::string_view bytes, std::string_view name,
                                       bool& ok) {
  ok = false;
  BytesOnly copy{std::string(bytes)};
  SaveStore theirs(copy);
  ProfileGuard* guard = profile_guard(g);
  for (int k = 0; k < profile_count; ++k) {
    const int n = (current(g) - 1 + k) % profile_count + 1;
    ProfileKeys read_last = keys_of(g, n);
    if (n == current(g) && guard) read_last = profile_keys(n, guard->saved_form());
    ProfileKeys keys = profile_keys(n, saved_profile(theirs, n));
    if (keys == read_last) continue;
    Waiting w{{n, 0, std::string(name), g.clock().now_ms(), std::move(keys)},
              n,
              false,
              false,
              {},
              true,
              std::move(read_last)};
    waiting_ = std::move(w);
    merge_ = merge(g);
    ok = true;
    return shown(g).heading;
  }
  return std::string(name) + " holds nothing other than Save.sav";
}

Merge HandoverDesk::merge(Game& g) {
  const Waiting& w = *waiting_;
  const HandoverRecord& r = record(g);
  if (w.copy) return merge_keys(w.copy_base, keys_of(g, w.target), w.h.keys);
  // A base is of the slot it was shared in; into another profile, none.
  const std::optional<ProfileKeys> base =
      w.target == w.h.slot ? r.of(w.h.slot).base : std::optional<ProfileKeys>{};
  ProfileKeys there = w.h.keys;
  if (w.target != w.h.slot) {
    // Its name key is the target's own.
    const KeyValue name = value_in(there, "profilename" + std::to_string(w.h.slot));
    there.erase("profilename" + std::to_string(w.h.slot));
    if (name) there["profilename" + std::to_string(w.target)] = *name;
  }
  return merge_keys(base, keys_of(g, w.target), there);
}

std::vector<bool> HandoverDesk::picks_of(const Merge& m) const {
  std::vector<bool> out;
  for (const Conflict& c : m.conflicts) {
    const auto it = waiting_->picks.find(c.key);
    out.push_back(it != waiting_->picks.end() && it->second);
  }
  return out;
}

bool HandoverDesk::pick(int k, bool there) {
  if (!merge_ || k < 0 || static_cast<std::size_t>(k) >= merge_->conflicts.size()) return false;
  waiting_->picks[merge_->conflicts[static_cast<std::size_t>(k)].key] = there;
  return true;
}

void HandoverDesk::pick_all(bool there) {
  if (!merge_) return;
  for (const Conflict& c : merge_->conflicts) waiting_->picks[c.key] = there;
}

bool HandoverDesk::set_target(Game& g, int n) {
  if (!waiting_ || n < 1 || n > profile_count) return false;
  waiting_->target = n;
  merge_ = merge(g);
  return true;
}

void HandoverDesk::cancel() {
  waiting_.reset();
  merge_.reset();
}

}  // namespace rollbook
