#include "profiles/recovery_keeper.hpp"

#include <algorithm>
#include <iterator>

#include "savefile/save_guard.hpp"
#include "savefile/save_store.hpp"
#include "savefile/store_messages.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// "Profile 1 (Kestrel)", or "Profile 3" while it has its default name.
std::string named(const KeptProfile& k, int n) {
  const std::string& name = profile_name(k.character, n);
  if (name.empty() || name == default_profile_name(n)) return default_profile_name(n);
  return default_profile_name(n) + " (" + short_file_name(name) + ")";
}

using Say = std::string (*)(Clock&, std::int64_t);

// " from Dec 25, 20:41", or nothing for a time that names no date.
std::string from(const std::string& when) { return when.empty() ? "" : " from " + when; }

// " from 20:45", and " and older ones from 20:41 and 20:30" when the
// profile holds older values (`held` is the oldest first).
std::string times_of(Clock& c, const std::vector<KeptProfile>& held, Say say) {
  std::string out = from(say(c, held.back().since_ms));
  if (held.size() < 2) return out;
  std::string older;
  for (auto k = std::next(held.rbegin()); k != held.rend(); ++k)
    if (const std::string t = say(c, k->since_ms); !t.empty())
      older += (older.empty() ? "" : " and ") + t;
  return out + " and older ones" + from(older);
}

// The profile as Save.sav holds it now; none while the file cannot be read.
std::optional<ProfileValues> saved_now(Game& g, int n) {
  if (save_guard(g).kept()) return std::nullopt;
  const SaveStore s(g.save_store());
  // No section, no saved form to weigh the values against: they come back
  // whole (a profile never saved holds its start values, not the file's
  // defaults).
  if (!s.file().has_section(profile_section(n))) return std::nullopt;
  return saved_profile(s, n);
}

// The save or reset the copy said was on its way is in Save.sav.
bool landed_since(Game& g, const RecoveryCopy& copy, int n) {
  const std::string& mark = copy.saving[static_cast<std::size_t>(n - 1)];
  if (mark.empty() || save_guard(g).kept()) return false;
  const SaveStore s(g.save_store());
  return save_hash(s.file().section_bytes(profile_section(n))) == mark;
}

}  // namespace

RecoveryKeeper* recovery_keeper(Game& g) { return g.parts().recovery_keeper; }

void RecoveryKeeper::create(Game& g) {
  ByteStore* store = g.services().recovery;
  if (!store) return;
  g.add_keeper([this, &g] { keep_now(g); });
  const int n = known_profile(g.state().profile);
  profile_seen_ = n;
  unsaved_seen_ = g.unsaved();
  if (ProfileGuard* guard = profile_guard(g)) changes_seen_ = guard->changes();
  const std::optional<std::string> bytes = store->read();
  if (!bytes) return;
  stored_ = true;  // ours, even unreadable: the next write replaces it
  if (const std::optional<RecoveryCopy> copy = decode_recovery(*bytes)) take(g, *copy);
  if (std::all_of(held_.begin(), held_.end(), [](const auto& h) { return h.empty(); })) {
    dirty_ = true;  // nothing in it to offer: it goes
    return;
  }
  // The start said its own word first (a Save.sav it could not read): the
  // current profile's kept values are offered once that is gone.
  if (!g.notice().text.empty()) {
    offer_due_ = held_of(n).empty() ? 0 : n;
    return;
  }
  g.offer_choices(start_offer(g), {"Restore", "Discard"}, *this);
  asked_ = Asked::start;
}

void RecoveryKeeper::take(Game& g, const RecoveryCopy& copy) {
  file_changed_ = !copy.based_on(g.save_store().read());
  for (int p = 1; p <= profile_count; ++p) {
    std::vector<KeptProfile> list(copy.older_of(p).rbegin(), copy.older_of(p).rend());
    if (copy.of(p)) list.push_back(*copy.of(p));
    // Killed between a save and the copy's word on it: all of it was saved.
    if (landed_since(g, copy, p)) {
      if (!list.empty()) dirty_ = true;
      continue;
    }
    const std::optional<ProfileValues> now = saved_now(g, p);
    for (KeptProfile& k : list) {
      // A copy of the older form was made against the Save.sav it names:
      // while that is the file, it holds what the values were made against.
      if (!k.base && !file_changed_ && now) k.base = now;
      // Save.sav holds all of it already (a save the copy did not hear of,
      // killed between the two): nothing of it is offered, nor said.
      if (now && same_values(brought_over(p, k, *now), *now, p)) {
        dirty_ = true;
        continue;
      }
      push(p, std::move(k));
    }
  }
}

std::string RecoveryKeeper::start_offer(Game& g) const {
  Clock& c = g.clock();
  std::int64_t newest = 0;
  std::string names, older;
  for (int p = 1; p <= profile_count; ++p) {
    const std::vector<KeptProfile>& h = held_[static_cast<std::size_t>(p - 1)];
    if (h.empty()) continue;
    newest = std::max(newest, h.back().since_ms);
    names += (names.empty() ? "" : ", ") + named(h.back(), p);
    // Restore brings the newest back: the offer names the times of both.
    if (h.size() > 1)
      older += "; " + default_profile_name(p) + " has changes" + times_of(c, h, date_text);
  }
  std::string text =
      "Unsaved changes" + from(date_text(c, newest)) + " were kept: " + names + older;
  if (file_changed_) text += "; Save.sav has changed since";
  return text;
}

std::optional<KeptProfile> RecoveryKeeper::live(Game& g) {
  ProfileGuard* guard = profile_guard(g);
  if (!guard) return std::nullopt;
  const int n = known_profile(g.state().profile);
  if (saved_live_ == n && saved_live_changes_ == guard->changes()) return std::nullopt;
  // Compared here rather than taken from the unsaved flag, which an Undo
  // or a Restore between frames leaves as it was until the next frame.
  ProfileValues v = guard->values_now(g);
  if (same_values(v, guard->saved_form(), n)) return std::nullopt;
  const std::int64_t since = live_since_ > 0 ? live_since_ : g.clock().now_ms();
  return KeptProfile{since, std::move(v.character), std::move(v.presets), guard->saved_form()};
}

RecoveryCopy RecoveryKeeper::wanted(Game& g) {
  RecoveryCopy copy;
  const int n = known_profile(g.state().profile);
  const std::optional<KeptProfile> now = live(g);
  for (int p = 1; p <= profile_count; ++p) {
    std::vector<const KeptProfile*> list;  // the oldest first
    for (const KeptProfile& k : held_of(p))
      // Values the screen shows again are kept once, as the newest.
      if (p != n || !now || !same_values(k.values(), now->values(), p)) list.push_back(&k);
    if (p == n && now) list.push_back(&*now);
    if (list.empty()) continue;
    copy.of(p) = *list.back();
    for (std::size_t i = list.size() - 1; i-- > 0;) copy.older_of(p).push_back(*list[i]);
  }
  return copy;
}

void RecoveryKeeper::write(Game& g) { put(g, wanted(g)); }

void RecoveryKeeper::before_write(Game& g, int n, std::string_view section) {
  // No copy on record holds anything of it to be offered back.
  if (!g.services().recovery || !stored_) return;
  RecoveryCopy copy = wanted(g);
  if (copy.empty()) return;
  copy.saving[static_cast<std::size_t>(n - 1)] = save_hash(section);
  put(g, std::move(copy));
}

void RecoveryKeeper::put(Game& g, RecoveryCopy copy) {
  ByteStore& store = *g.services().recovery;
  const std::int64_t now = g.clock().now_ms();
  dirty_ = at_once_ = false;
  if (copy.empty()) {
    // Nothing unsaved anywhere: no copy.
    if (stored_) store.remove(), written_at_ = now;
    stored_ = false;
    return;
  }
  written_at_ = now;
  copy.written_ms = now;
  copy.base_on(g.save_store().read());
  if (store.replace(encode_recovery(copy))) {
    stored_ = true;
    // A write on its way is good news only once it lands.
    if (store.write_state() == WriteState::pending)
      landing_ = true;
    else
      told_failure_ = false;
    return;
  }
  tell_not_kept(g, store);
}

// Rare: out of line, so the write's and a frame's usual path hold none of it.
[[gnu::cold, gnu::noinline]] void RecoveryKeeper::tell_not_kept(Game& g, const ByteStore& store) {
  if (told_failure_) return;
  told_failure_ = true;
  g.set_notice(store_failure_text("Unsaved changes not kept", store.failure(), store.place()),
               false, true);
}

void RecoveryKeeper::follow_changes(Game& g) {
  ProfileGuard* guard = profile_guard(g);
  if (!guard) return;
  if (guard->changes() != changes_seen_) {
    changes_seen_ = guard->changes();
    if (!keep_since_) live_since_ = g.clock().now_ms();
    keep_since_ = false;
    dirty_ = true;
  }
  // A save's values stand as saved until the next change after its frame.
  if (saved_live_ == 0) return;
  if (!saved_live_changes_)
    saved_live_changes_ = guard->changes();
  else if (*saved_live_changes_ != guard->changes())
    saved_live_ = 0, saved_live_changes_.reset();
}

void RecoveryKeeper::hear_landing(Game& g, ByteStore& store) {
  // A write the store took but lost is told as a failed one is, once; the
  // next change tries again.
  if (!landing_ || store.write_state() == WriteState::pending) return;
  landing_ = false;
  if (store.write_state() == WriteState::durable)
    told_failure_ = false;
  else
    tell_not_kept(g, store);
}

bool RecoveryKeeper::may_offer(Game& g) const {
  // Kept values are offered back once no Undo is on offer (the switch's own
  // comes first, as it always did), nothing else is asked, no error is told
  // (it stays said until something replaces it) and no write waits to land.
  ProfileGuard* guard = profile_guard(g);
  return !g.can_undo() && g.notice().choices.empty() && !g.notice().is_error &&
         !(guard && guard->landing());
}

void RecoveryKeeper::step(Game& g) {
  ByteStore* store = g.services().recovery;
  if (!store) return;
  const int n = known_profile(g.state().profile);
  follow_changes(g);
  if (g.unsaved() != unsaved_seen_) unsaved_seen_ = g.unsaved(), dirty_ = true;
  if (n != profile_seen_) {
    profile_seen_ = n;
    dirty_ = true;
    offer_due_ = held_of(n).empty() ? 0 : n;
    aside_lead_.clear();
  }
  // A question stands only while its notice does.
  if (g.notice().choices.empty()) asked_ = Asked::none;
  if (offer_due_ != 0 && (offer_due_ != n || held_of(n).empty())) offer_due_ = 0;
  if (offer_due_ != 0 && may_offer(g)) {
    offer_back(g, n);
    offer_due_ = 0;
  }
  hear_landing(g, *store);
  if (!dirty_) return;
  const std::int64_t due = written_at_ + recovery_gap_ms;
  if (at_once_ || g.clock().now_ms() >= due)
    write(g);
  else
    g.want_wake_at(due);
}

void RecoveryKeeper::keep_now(Game& g) {
  // A save made by keep_now itself (saving automatically) counts too.
  follow_changes(g);
  if (g.unsaved() != unsaved_seen_) unsaved_seen_ = g.unsaved(), dirty_ = true;
  if (dirty_ && g.services().recovery) write(g);
}

[[gnu::cold, gnu::noinline]] void RecoveryKeeper::offer_back(Game& g, int n) {
  std::string text = std::exchange(aside_lead_, {});
  if (text.empty())
    text = default_profile_name(n) + " has unsaved changes" +
           times_of(g.clock(), held_of(n), when_text);
  g.offer_choices(text, {"Restore", "Discard"}, *this);
  asked_ = Asked::back;
  asked_profile_ = n;
}

void RecoveryKeeper::push(int n, KeptProfile k) {
  std::vector<KeptProfile>& h = held_of(n);
  // The same values again are one entry, of the later time.
  if (!h.empty() && same_values(h.back().values(), k.values(), n)) h.pop_back();
  h.push_back(std::move(k));
  if (h.size() > kept_older_most + 1) h.erase(h.begin());
}

void RecoveryKeeper::dropped_at_switch(Game& g, int n, const ProfileValues& values,
                                       const ProfileValues& saved) {
  dirty_ = true;
  // Beside any kept before and not yet answered: only Restore or Discard ends those.
  push(n, KeptProfile{live_since_ > 0 ? live_since_ : g.clock().now_ms(), values.character,
                      values.presets, saved});
  put_by_switch_ = n;
}

void RecoveryKeeper::switch_undone(int n) {
  if (put_by_switch_ == n && !held_of(n).empty()) held_of(n).pop_back();
  put_by_switch_ = 0;
  offer_due_ = 0;
  dirty_ = true;
}

std::vector<KeptProfile> RecoveryKeeper::settled(Game& g, int n) {
  std::vector<KeptProfile> was = std::exchange(held_of(n), {});
  if (n == known_profile(g.state().profile)) saved_live_ = n, saved_live_changes_.reset();
  if (offer_due_ == n) offer_due_ = 0;
  dirty_ = at_once_ = true;
  return was;
}

void RecoveryKeeper::put_back(int n, std::vector<KeptProfile> kept) {
  std::vector<KeptProfile>& h = held_of(n);
  kept.insert(kept.end(), std::make_move_iterator(h.begin()), std::make_move_iterator(h.end()));
  h = std::move(kept);
  if (h.size() > kept_older_most + 1)
    h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(h.size() - kept_older_most - 1));
  if (saved_live_ == n) saved_live_ = 0, saved_live_changes_.reset();
  dirty_ = true;
}

void RecoveryKeeper::keep_aside(Game& g, int n, const ProfileValues& values,
                                const ProfileValues& base, std::string lead) {
  push(n, KeptProfile{g.clock().now_ms(), values.character, values.presets, base});
  dirty_ = true;
  offer_due_ = n;
  aside_lead_ = std::move(lead);
}

void RecoveryKeeper::remember(const std::vector<int>& profiles) {
  undo_held_.clear();
  for (int p : profiles) undo_held_.emplace_back(p, held_of(p));
  undo_screen_.reset();
}

void RecoveryKeeper::restore(Game& g, int n) {
  ProfileGuard* guard = profile_guard(g);
  if (!guard || held_of(n).empty()) return;
  const KeptProfile k = held_of(n).back();
  // Over Save.sav as it is now: what it took since the values were made stays.
  const std::optional<ProfileValues> now = saved_now(g, n);
  const ProfileValues v = now ? brought_over(n, k, *now) : k.values();
  remember({n});
  undo_screen_ = guard->values_now(g);
  undo_profile_ = n;
  undo_what_ = "Undone: the restore of " + default_profile_name(n);
  guard->put_values(g, n, v.character, v.presets);
  held_of(n).clear();
  // The values are the kept ones, of their own time.
  live_since_ = k.since_ms;
  keep_since_ = true;
  dirty_ = true;
  g.offer_undo("Unsaved changes of " + default_profile_name(n) + " restored", *this);
}

void RecoveryKeeper::choose(Game& g, std::size_t index) {
  const Asked asked = std::exchange(asked_, Asked::none);
  const int n = known_profile(g.state().profile);
  if (asked == Asked::back && asked_profile_ != n) return;  // another profile is shown now
  if (index == 0) {
    if (!held_of(n).empty())
      restore(g, n);
    else
      g.set_notice("The kept changes are offered when their profile is shown");
    return;
  }
  // Discard asks nothing more, and Undo brings them back. The start's offer
  // names every kept profile; a profile's own offer, that profile alone.
  if (asked == Asked::start) {
    remember({1, 2, 3, 4});
    for (auto& h : held_) h.clear();
    undo_what_ = "Undone: the kept changes are back";
    g.offer_undo("Kept changes discarded", *this);
  } else {
    remember({n});
    held_of(n).clear();
    undo_what_ = "Undone: the kept changes of " + default_profile_name(n) + " are back";
    g.offer_undo("Kept changes of " + default_profile_name(n) + " discarded", *this);
  }
  dirty_ = true;
}

void RecoveryKeeper::undo(Game& g) {
  // Only the profiles the answer changed get their kept values back.
  for (auto& [p, h] : undo_held_) held_of(p) = std::move(h);
  undo_held_.clear();
  const int n = known_profile(g.state().profile);
  if (undo_screen_ && n == undo_profile_)
    if (ProfileGuard* guard = profile_guard(g))
      guard->put_values(g, n, undo_screen_->character, undo_screen_->presets);
  undo_screen_.reset();
  dirty_ = true;
  g.set_notice(undo_what_);
}

}  // namespace rollbook
