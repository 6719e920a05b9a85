// Taking a waiting handover in, its Undo, and what the list shows of it.
#include "profiles/handover_desk.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/handover_words.hpp"

namespace rollbook {

namespace {

int current(const Game& g) { return known_profile(g.state().profile); }

std::string name_in(int n, const ProfileKeys& keys) {
  // The key carries the profile's number, so n must be the profile these keys were written for.
  const KeyValue v = value_in(keys, "profilename" + std::to_string(n));
  return v ? *v : default_profile_name(n);
}

}  // namespace

bool HandoverDesk::apply(Game& g, std::string& line, int& switch_to) {
  switch_to = 0;
  ProfileGuard* guard = profile_guard(g);
  if (!waiting_ || !guard) {
    line = "No handover to take in";
    return false;
  }
  Waiting& w = *waiting_;
  // The first call on a stale handover only notes the confirmation; the second goes on. The note
  // stays with the waiting handover, so a switch of profile asked for below does not bring the
  // question back.
  if (w.stale && !w.confirmed) {
    w.confirmed = true;
    line = "This handover is older than one already taken from the " + w.h.device +
           ": Take again to take it in anyway.";
    return false;
  }
  if (w.target != current(g)) {
    switch_to = w.target;
    line = "Switch to " + name_in(w.target, keys_of(g, w.target)) + " first";
    return false;
  }
  // Merged again here, as the profile's values may have changed since the list was shown.
  merge_ = merge(g);
  // Read before put_values replaces them: these are the keys Undo puts back.
  const ProfileKeys here = keys_of(g, w.target);
  const ProfileKeys taken = settled(*merge_, picks_of(*merge_));
  const ProfileValues v = values_of_keys(w.target, taken);
  // This also sets the guard's pending step to undone, so its next step marks the values unsaved
  // without taking them for a later edit, which would end the Undo offered below.
  guard->put_values(g, w.target, v.character, v.presets);
  undo_profile_ = w.target;
  undo_keys_ = here;
  // Copied before taken_in changes the record, so that Undo can restore it.
  undo_record_ = record(g);
  // The base is what both now hold of the handover: the next one from that
  // device is merged against it.
  Handover shared = w.h;
  shared.slot = w.target;
  // Keys are numbered by profile: a handover of profile 2 taken into 3 cannot lend its own keys as
  // the base, so the settled ones stand in.
  shared.keys = w.target == w.h.slot ? w.h.keys : taken;
  if (!w.copy) {
    taken_in(record(g), shared, shared.keys);
    keep_record(g);
  }
  const std::size_t changes = merge_->taken.size() + merge_->conflicts.size();
  line = std::string(w.copy ? "Taken in from " : "Taken in from the ") + w.h.device + ": " +
         name_in(w.target, taken) + ", " + std::to_string(changes) +
         (changes == 1 ? " change" : " changes");
  cancel();
  g.offer_undo(line, *this);
  g.announce(line);
  return true;
}

void HandoverDesk::undo(Game& g) {
  ProfileGuard* guard = profile_guard(g);
  // The values go back only into the profile they came from, and only once, since the keys are
  // reset below.
  if (!guard || !undo_keys_ || current(g) != undo_profile_) return;
  const ProfileValues v = values_of_keys(undo_profile_, *undo_keys_);
  guard->put_values(g, undo_profile_, v.character, v.presets);
  undo_keys_.reset();
  // What it recorded as shared goes too: the same handover is news again.
  if (undo_record_) {
    // Read before the record is overwritten on the next line.
    const std::string device = record(g).device;  // a rename since stands
    record_ = std::move(*undo_record_);
    record_->device = device;
    undo_record_.reset();
    keep_record(g);
  }
  g.set_notice("Undone: the handover taken in");
}

TakeShown HandoverDesk::shown(Game& g) {
  if (!waiting_ || !merge_) return {};
  const Waiting& w = *waiting_;
  const Merge& m = *merge_;
  const ProfileKeys here = keys_of(g, w.target);
  TakeShown s;
  s.open = true;
  s.stale = w.stale;
  s.no_base = !w.copy && !record(g).of(w.h.slot).base;
  s.target = w.target;
  // The offset is the one in force at the handover's own time, so a summer handover read in winter
  // keeps its summer hour.
  const int east = g.clock().utc_offset_minutes(w.h.time_ms);
  s.heading = handover_heading(w.h, name_in(w.h.slot, w.h.keys), static_cast<int>(m.taken.size()),
                               static_cast<int>(m.conflicts.size()), east);
  // The nine characters are "From the ", so "From the Save (2).sav" becomes "From Save (2).sav".
  if (w.copy) s.heading.replace(0, 9, "From ");  // a file's name, not a device's
  for (const std::string& key : m.taken)
    s.changes.push_back(
        change_line(w.target, key, value_in(here, key), value_in(m.merged, key), m.merged));
  // One pick for each conflict, in the same order, so k indexes both.
  const std::vector<bool> picks = picks_of(m);
  for (std::size_t k = 0; k < m.conflicts.size(); ++k) {
    const Conflict& c = m.conflicts[k];
    s.conflicts.push_back({key_label(w.target, c.key, m.merged),
                           shown_value(w.target, c.key, c.here),
                           shown_value(w.target, c.key, c.there), picks[k]});
  }
  return s;
}

HandoverDesk& handover_desk(Game& g) {
  if (HandoverDesk* d = g.find<HandoverDesk>()) return *d;
  return g.add<HandoverDesk>();
}

}  // namespace rollbook
