#include "profiles/recovery_keeper.hpp"

#include <algorithm>

#include "savefile/store_messages.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

struct Civil {
  int year, month, day, hour, minute;
};

// The local date and time of a moment (days from the civil calendar's
// rule, proleptic Gregorian).
Civil civil(Clock& c, std::int64_t unix_ms) {
  const std::int64_t local_min = unix_ms / 60000 + c.utc_offset_minutes(unix_ms);
  std::int64_t days = local_min / 1440;
  std::int64_t in_day = local_min % 1440;
  if (in_day < 0) in_day += 1440, --days;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day, static_cast<int>(in_day / 60), static_cast<int>(in_day % 60)};
}

std::string two_digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "Profile 1 (Kestrel)", or "Profile 3" while it has its default name.
std::string named(const KeptProfile& k, int n) {
  const std::string& name = profile_name(k.character, n);
  if (name.empty() || name == default_profile_name(n)) return default_profile_name(n);
  return default_profile_name(n) + " (" + short_file_name(name) + ")";
}

}  // namespace

std::string clock_text(Clock& c, std::int64_t unix_ms) {
  const Civil t = civil(c, unix_ms);
  return two_digits(t.hour) + ":" + two_digits(t.minute);
}

std::string date_text(Clock& c, std::int64_t unix_ms) {
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const Civil t = civil(c, unix_ms);
  return std::string(months[t.month - 1]) + " " + std::to_string(t.day) + ", " +
         clock_text(c, unix_ms);
}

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
  std::optional<RecoveryCopy> copy = decode_recovery(*bytes);
  if (!copy || copy->empty()) {
    dirty_ = true;  // nothing in it to offer: it goes
    return;
  }
  held_ = std::move(*copy);
  // The start said its own word first (a Save.sav it could not read): the
  // current profile's kept values are offered once that is gone.
  if (!g.notice().text.empty()) {
    offer_due_ = held_.of(n) ? n : 0;
    return;
  }
  std::int64_t newest = 0;
  std::string names;
  for (int p = 1; p <= profile_count; ++p) {
    const auto& k = held_.of(p);
    if (!k) continue;
    newest = std::max(newest, k->since_ms);
    names += (names.empty() ? "" : ", ") + named(*k, p);
  }
  std::string text =
      "Unsaved changes from " + date_text(g.clock(), newest) + " were kept: " + names;
  if (!held_.based_on(g.save_store().read())) text += "; Save.sav has changed since";
  g.offer_choices(text, {"Restore", "Discard"}, *this);
  asked_ = Asked::start;
}

RecoveryCopy RecoveryKeeper::wanted(Game& g) {
  RecoveryCopy copy;
  copy.kept = held_.kept;
  const int n = known_profile(g.state().profile);
  ProfileGuard* guard = profile_guard(g);
  if (guard && g.unsaved() && !copy.of(n)) {
    ProfileValues v = guard->values_now(g);
    copy.of(n) = KeptProfile{live_since_, std::move(v.character), std::move(v.presets)};
  }
  return copy;
}

void RecoveryKeeper::write(Game& g) {
  ByteStore& store = *g.services().recovery;
  const std::int64_t now = g.clock().now_ms();
  dirty_ = false;
  RecoveryCopy copy = wanted(g);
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
  if (told_failure_) return;
  told_failure_ = true;
  g.set_notice(store_failure_text("Unsaved changes not kept", store.failure(), store.place()),
               false, true);
}

void RecoveryKeeper::step(Game& g) {
  ByteStore* store = g.services().recovery;
  if (!store) return;
  const int n = known_profile(g.state().profile);
  if (ProfileGuard* guard = profile_guard(g); guard && guard->changes() != changes_seen_) {
    changes_seen_ = guard->changes();
    if (!keep_since_) live_since_ = g.clock().now_ms();
    keep_since_ = false;
    dirty_ = true;
  }
  if (g.unsaved() != unsaved_seen_) unsaved_seen_ = g.unsaved(), dirty_ = true;
  if (n != profile_seen_) {
    profile_seen_ = n;
    dirty_ = true;
    offer_due_ = held_.of(n) ? n : 0;
  }
  // A question stands only while its notice does.
  if (g.notice().choices.empty()) asked_ = Asked::none;
  // Kept values are offered back once no Undo is on offer (the switch's own
  // comes first, as it always did) and no error is told.
  if (offer_due_ != 0 && (offer_due_ != n || !held_.of(n))) offer_due_ = 0;
  // An error said stays said until something replaces it.
  if (offer_due_ != 0 && !g.can_undo() && g.notice().choices.empty() && !g.notice().is_error) {
    offer_back(g, n);
    offer_due_ = 0;
  }
  // A write the store took but lost is told as a failed one is, once; the
  // next change tries again.
  if (landing_ && store->write_state() != WriteState::pending) {
    landing_ = false;
    if (store->write_state() == WriteState::durable) {
      told_failure_ = false;
    } else if (!told_failure_) {
      told_failure_ = true;
      g.set_notice(store_failure_text("Unsaved changes not kept", store->failure(), store->place()),
                   false, true);
    }
  }
  if (!dirty_) return;
  const std::int64_t due = written_at_ + recovery_gap_ms;
  if (g.clock().now_ms() >= due)
    write(g);
  else
    g.want_wake_at(due);
}

void RecoveryKeeper::keep_now(Game& g) {
  // A save made by keep_now itself (saving automatically) counts too.
  if (g.unsaved() != unsaved_seen_) unsaved_seen_ = g.unsaved(), dirty_ = true;
  if (dirty_ && g.services().recovery) write(g);
}

void RecoveryKeeper::offer_back(Game& g, int n) {
  const KeptProfile& k = *held_.of(n);
  g.offer_choices(
      default_profile_name(n) + " has unsaved changes from " + clock_text(g.clock(), k.since_ms),
      {"Restore", "Discard"}, *this);
  asked_ = Asked::back;
  asked_profile_ = n;
}

void RecoveryKeeper::dropped_at_switch(Game& g, int n, const ProfileValues& values) {
  put_by_switch_ = 0;
  dirty_ = true;
  // Values kept before and not yet answered stay: only Restore or Discard ends them.
  if (held_.of(n)) return;
  held_.of(n) = KeptProfile{live_since_ > 0 ? live_since_ : g.clock().now_ms(), values.character,
                            values.presets};
  put_by_switch_ = n;
}

void RecoveryKeeper::switch_undone(int n) {
  if (put_by_switch_ == n) held_.of(n).reset();
  put_by_switch_ = 0;
  offer_due_ = 0;
  dirty_ = true;
}

void RecoveryKeeper::settled(int n) {
  if (!held_.of(n)) return;
  held_.of(n).reset();
  dirty_ = true;
}

void RecoveryKeeper::restore(Game& g, int n) {
  ProfileGuard* guard = profile_guard(g);
  if (!guard || !held_.of(n)) return;
  const KeptProfile k = *held_.of(n);
  undo_held_ = held_;
  undo_screen_ = guard->values_now(g);
  undo_profile_ = n;
  undo_what_ = "Undone: the restore of " + default_profile_name(n);
  guard->put_values(g, n, k.character, k.presets);
  held_.of(n).reset();
  // The values are the kept ones, of their own time.
  live_since_ = k.since_ms;
  keep_since_ = true;
  dirty_ = true;
  g.offer_undo("Unsaved changes of " + default_profile_name(n) + " restored", *this);
}

void RecoveryKeeper::choose(Game& g, std::size_t index) {
  const Asked asked = asked_;
  asked_ = Asked::none;
  const int n = known_profile(g.state().profile);
  const bool restore_it = index == 0;
  if (asked == Asked::back && asked_profile_ != n) return;  // another profile is shown now
  if (restore_it) {
    if (held_.of(n)) {
      restore(g, n);
    } else {
      g.set_notice("The kept changes are offered when their profile is shown");
    }
    return;
  }
  // Discard: asks nothing more, and Undo brings them back.
  undo_held_ = held_;
  undo_screen_.reset();
  if (asked == Asked::start) {
    held_.kept = {};
    undo_what_ = "Undone: the kept changes are back";
    g.offer_undo("Kept changes discarded", *this);
  } else {
    held_.of(n).reset();
    undo_what_ = "Undone: the kept changes of " + default_profile_name(n) + " are back";
    g.offer_undo("Kept changes of " + default_profile_name(n) + " discarded", *this);
  }
  dirty_ = true;
}

void RecoveryKeeper::undo(Game& g) {
  held_.kept = undo_held_.kept;
  const int n = known_profile(g.state().profile);
  if (undo_screen_ && n == undo_profile_)
    if (ProfileGuard* guard = profile_guard(g))
      guard->put_values(g, n, undo_screen_->character, undo_screen_->presets);
  undo_screen_.reset();
  dirty_ = true;
  g.set_notice(undo_what_);
}

}  // namespace rollbook
