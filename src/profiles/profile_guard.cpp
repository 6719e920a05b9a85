#include "profiles/profile_guard.hpp"

#include <algorithm>
#include <vector>

#include "profiles/readable_again.hpp"
#include "profiles/recovery_keeper.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/save_import.hpp"
#include "savefile/save_limits.hpp"
#include "savefile/save_store.hpp"
#include "savefile/store_messages.hpp"
#include "shell/game.hpp"

namespace rollbook {

namespace {

// How far a compare reads the texts: all of them, or their lengths only.
enum class Depth { sizes, whole };

bool same_text(const std::string& a, const std::string& b, Depth d) {
  return d == Depth::whole ? a == b : a.size() == b.size();
}

bool same_presets(const PresetRecord& a, const PresetRecord& b, Depth d = Depth::whole) {
  for (std::size_t p = 0; p < a.make.size(); ++p) {
    const PresetDefinition& x = a.make[p];
    const PresetDefinition& y = b.make[p];
    if (!same_text(x.name, y.name, d) || !same_text(x.totalname, y.totalname, d) ||
        x.value != y.value || x.valueamount != y.valueamount || x.usevalue != y.usevalue)
      return false;
  }
  for (std::size_t r = 0; r < a.rows.size(); ++r)
    if (a.rows[r].rq != b.rows[r].rq || a.rows[r].rqm != b.rows[r].rqm ||
        !same_text(a.rows[r].rn, b.rows[r].rn, d))
      return false;
  return true;
}

// Profile n's values but its presets and counters (its name as deep as `d` asks).
bool same_character(const GlobalState& a, const GlobalState& b, int n, Depth d = Depth::whole) {
  return same_profile_numbers(a, b, n) && same_text(profile_name(a, n), profile_name(b, n), d);
}

// "1", "1 and 3", "1, 2 and 4".
std::string number_list(const std::array<bool, profile_count>& found) {
  std::vector<int> ns;
  for (int n = 1; n <= profile_count; ++n)
    if (found[static_cast<std::size_t>(n - 1)]) ns.push_back(n);
  std::string out;
  for (std::size_t i = 0; i < ns.size(); ++i) {
    if (i > 0) out += i + 1 == ns.size() ? " and " : ", ";
    out += std::to_string(ns[i]);
  }
  return out;
}

}  // namespace

void put_character(GlobalState& to, const GlobalState& from, int n) {
  copy_profile_values(to, from, n);
}

void ProfileGuard::put_values(Game& g, int n, const GlobalState& character,
                              const PresetRecord& presets) {
  put_character(g.state(), character, n);
  presets_->put(presets);
  pending_ = Pending::undone;  // read in full, and no offer ends for it
}

bool same_values(const ProfileValues& a, const ProfileValues& b, int n) {
  return same_character(a.character, b.character, n) && same_presets(a.presets, b.presets);
}

ProfileGuard::ProfileGuard(std::unique_ptr<PresetAccess> presets) : presets_(std::move(presets)) {
  set_whole_run();
  section_question_.guard = this;
}

ProfileGuard::~ProfileGuard() = default;

void ProfileGuard::create(Game& g) {
  // The load and the preset manager have run: what they loaded is the saved
  // form, and without a section the values of the start are.
  if (auto r = read_saved(g, known_profile(g.state().profile))) {
    saved_ = std::move(*r);
  } else {
    saved_ = now(g);
    clamp(saved_.character);
  }
  // What the start loaded is no change of the player's.
  last_ = now(g);
  pending_ = Pending::start;
}

ProfileValues ProfileGuard::now(Game& g) { return {g.state(), presets_->current()}; }

std::optional<ProfileValues> ProfileGuard::read_saved(Game& g, int n) {
  SaveStore s(g.save_store());
  if (!s.file().has_section(profile_section(n))) return std::nullopt;
  // Read as a load reads it, over the values of the moment for the fields
  // the section does not hold, then clamped: what the clamp changes on a
  // load is no change of the player's.
  ProfileValues v{g.state(), default_presets()};
  read_character_keys(s, n, v.character);
  clamp(v.character);
  read_preset_keys(s, n, v.presets);
  return v;
}

ProfileGuard::Before ProfileGuard::snapshot(Game& g, bool with_bytes) {
  Before b{g.state(), presets_->current(), saved_, g.unsaved(), std::nullopt, {}, {}, {}, {}};
  if (with_bytes) b.bytes = g.save_store().read();
  return b;
}

void ProfileGuard::before_switch(Game& g) {
  before_ = snapshot(g, false);
  pending_ = Pending::switched;
}

void ProfileGuard::before_reset(Game& g) {
  before_ = snapshot(g, false);
  // Undo puts back this section alone: the rest of the file may change meanwhile.
  const SaveStore s(g.save_store());
  const std::string name = profile_section(known_profile(g.state().profile));
  before_.section = s.file().section_bytes(name);
  before_.section_after = s.file().section_before(name);
  pending_ = Pending::reset;
}

void ProfileGuard::after_reset(Game& g, bool written) {
  if (written) {
    before_.reset_bytes = g.save_store().read();
    // The copy's entry goes with the section, in this frame.
    if (RecoveryKeeper* k = recovery_keeper(g))
      before_.kept = k->settled(g, known_profile(g.state().profile));
    return;
  }
  // The section is still in the file: no reset happened, and nothing to undo.
  pending_ = Pending::none;
  tell_store_failure(g, "Not reset");
}

void ProfileGuard::after_save(Game& g, bool written) {
  if (written) {
    pending_ = Pending::saved;
    // The copy's entry goes with the save it is made old by, in this frame,
    // right after the save's write (on the web, in its transaction).
    if (RecoveryKeeper* k = recovery_keeper(g))
      saved_kept_ = k->settled(g, known_profile(g.state().profile));
    return;
  }
  // The values stay as they are, and stay unsaved.
  tell_store_failure(g);
}

bool ProfileGuard::import_save(Game& g, std::string_view bytes, std::string_view name) {
  if (ask_if_readable_again(g)) return false;
  Before b = snapshot(g, true);
  const std::string shown = short_file_name(name);
  if (!g.save_store().replace(bytes)) {
    tell_store_failure(g, "Not imported");
    return false;
  }
  load_as_start(g);
  const std::array<bool, profile_count> found = profiles_in(bytes);
  const auto count = std::count(found.begin(), found.end(), true);
  const std::string came =
      "Imported " + shown + ": profile" + (count == 1 ? " " : "s ") + number_list(found);
  pending_ = Pending::imported;
  Landing l{.kind = Pending::imported,
            .profile = known_profile(g.state().profile),
            .saved = {},
            .notice = came,
            .what = "Undone: the import of " + shown,
            .said = {},
            .lead = "Not imported",
            .before = std::move(b)};
  if (auto r = read_saved(g, l.profile))
    l.saved = std::move(*r);
  else
    l.saved = now(g);
  if (wait_to_land(g, l)) return true;
  before_ = std::move(l.before);
  offer(g, Pending::imported, came, "Undone: the import of " + shown);
  return true;
}

void ProfileGuard::load_as_start(Game& g) {
  // The start values, then the profile the file names, its presets and counters.
  GlobalState& state = g.state();
  state = GlobalState{};
  {
    SaveStore s(g.save_store());
    state.profile = known_profile(s.read_number(save_section, profile_key, 1));
    read_character_keys(s, static_cast<int>(state.profile), state);
  }
  presets_->reload(g);
}

void ProfileGuard::offer(Game& g, Pending kind, std::string_view notice, std::string what) {
  offered_ = kind;
  offered_before_ = std::move(before_);
  offered_what_ = std::move(what);
  g.offer_undo(notice, *this);
}

void ProfileGuard::undo(Game& g) {
  // A reset or an import writes the file back: not over one that reads
  // again and was never loaded.
  if ((offered_ == Pending::reset || offered_ == Pending::imported) && ask_if_readable_again(g))
    return;
  // Nor over a section of the profile written since the reset, unasked.
  if (offered_ == Pending::reset && ask_which_section(g)) return;
  const Pending kind = offered_;
  offered_ = Pending::none;
  if (kind == Pending::none) return;
  // A switch wrote nothing; a reset puts its section back, an import the file's bytes.
  const Before b = std::move(offered_before_);
  if (kind == Pending::switched)
    if (RecoveryKeeper* k = recovery_keeper(g)) k->switch_undone(known_profile(b.state.profile));
  restore(g, b, kind, std::move(offered_what_));
  // The values on screen are back, and the file is again one they did not
  // come from: a save over it asks first.
  if (kind == Pending::loaded && !loaded_why_.empty()) save_guard(g).keep_again(loaded_why_);
}

void ProfileGuard::restore(Game& g, const Before& b, Pending kind, std::string what) {
  bool ok = true;
  // Whether a write was made, which must land before the Undo is said.
  bool wrote = false;
  if (kind == Pending::reset) {
    wrote = !b.section.empty();
    ok = put_section_back(g, b, what);
    // What the reset let go of in the recovery copy is kept again.
    if (RecoveryKeeper* k = recovery_keeper(g)) k->put_back(known_profile(b.state.profile), b.kept);
  } else if (kind == Pending::imported) {
    wrote = true;
    if (b.bytes)
      ok = g.save_store().replace(*b.bytes);
    else
      ok = save_guard(g).erase();
  }
  g.state() = b.state;
  presets_->put(b.presets);
  Landing l{.kind = Pending::undone,
            .profile = known_profile(b.state.profile),
            .saved = b.saved,
            .notice = std::string(what),
            .what = {},
            .said = {},
            .lead = "Not undone",
            .before = {}};
  if (ok && wrote && wait_to_land(g, l)) {
    // Said, and taken as saved, once it lands.
  } else if (ok) {
    saved_ = b.saved;
    g.set_notice(what);
  } else {
    // The file keeps what the step left; the values are back on screen,
    // marked unsaved against it, for a save to try again.
    if (auto r = read_saved(g, known_profile(b.state.profile))) saved_ = *r;
    tell_store_failure(g, "Not undone");
  }
  pending_ = Pending::undone;
}

bool ProfileGuard::wait_to_land(Game& g, Landing& l) {
  if (g.save_store().write_state() != WriteState::pending) return false;
  landing_ = std::move(l);
  return true;
}

bool ProfileGuard::look_at_landing(Game& g) {
  if (landing_.kind == Pending::none) return false;
  if (g.save_store().write_state() == WriteState::pending) return false;
  land(g);
  return true;
}

// The rare steps are out of line (and out of the every-frame path), so a
// step holds only what it does each frame.
[[gnu::cold, gnu::noinline]] void ProfileGuard::land(Game& g) {
  const WriteState where = g.save_store().write_state();
  Landing l = std::move(landing_);
  landing_ = Landing{};
  const bool here = known_profile(g.state().profile) == l.profile;
  if (where == WriteState::failed) {
    // The file keeps its old bytes: told as a failed write is, and a reset
    // or import gives back what it replaced on screen.
    if (l.kind == Pending::reset || l.kind == Pending::imported) {
      g.state() = l.before.state;
      presets_->put(l.before.presets);
      saved_ = l.before.saved;
    } else if (l.kind == Pending::undone) {
      if (auto r = read_saved(g, known_profile(g.state().profile))) saved_ = *r;
    }
    // What the copy let go for the write is kept again.
    if (l.kind == Pending::saved || l.kind == Pending::reset)
      if (RecoveryKeeper* k = recovery_keeper(g)) k->put_back(l.profile, std::move(l.before.kept));
    tell_store_failure(g, l.lead);
    return;
  }
  if (here) saved_ = std::move(l.saved);
  if (!l.said.empty()) g.announce(l.said);
  switch (l.kind) {
    case Pending::reset:
    case Pending::imported:
      before_ = std::move(l.before);
      offer(g, l.kind, l.notice, std::move(l.what));
      break;
    case Pending::undone:
      g.set_notice(l.notice);
      break;
    default:
      g.clear_notice();
      break;
  }
}

ProfileValues ProfileGuard::saved_or_now(Game& g, int n) {
  if (auto r = read_saved(g, n)) return std::move(*r);
  return now(g);
}

[[gnu::cold, gnu::noinline]] void ProfileGuard::after_save(Game& g, int n) {
  Landing l{.kind = Pending::saved,
            .profile = n,
            .saved = saved_or_now(g, n),
            .notice = {},
            .what = {},
            .said = "Profile " + std::to_string(n) + " saved",
            .lead = "Not saved",
            .before = {}};
  l.before.kept = std::move(saved_kept_);
  if (wait_to_land(g, l)) return;
  saved_ = std::move(l.saved);
  g.clear_notice();
}

[[gnu::cold, gnu::noinline]] void ProfileGuard::after_switch(Game& g, int n) {
  const bool file = save_exists(g.save_store());
  if (auto r = read_saved(g, n)) {
    saved_ = std::move(*r);
  } else if (file) {
    saved_ = now(g);
  } else {
    // No file: the values carried over stay unsaved only if they were.
    saved_.character = before_.saved.character;
    profile_name(saved_.character, n) = profile_name(g.state(), n);
    saved_.presets = presets_->current();
  }
  const int from = known_profile(before_.state.profile);
  // With a file the other profile's values replace these, even where they
  // match (a rename may be all that differs); without one they come along.
  const bool dropped =
      before_.unsaved &&
      ((file && from != n) || !same_values({before_.state, before_.presets}, now(g), from));
  if (!dropped) {
    g.clear_notice();
    return;
  }
  // Kept in the recovery copy too, offered again when it is back.
  if (RecoveryKeeper* k = recovery_keeper(g))
    k->dropped_at_switch(g, from, {before_.state, before_.presets}, before_.saved);
  offer(g, Pending::switched, "Unsaved changes of " + default_profile_name(from) + " dropped",
        "Undone: " + default_profile_name(from) + " is back");
}

[[gnu::cold, gnu::noinline]] void ProfileGuard::after_reset(Game& g, int n) {
  Landing l{.kind = Pending::reset,
            .profile = n,
            .saved = now(g),
            .notice = default_profile_name(n) + " reset",
            .what = "Undone: the reset of " + default_profile_name(n),
            .said = "Profile " + std::to_string(n) + " reset",
            .lead = "Not reset",
            .before = std::move(before_)};
  if (wait_to_land(g, l)) return;
  before_ = std::move(l.before);
  saved_ = now(g);
  offer(g, Pending::reset, default_profile_name(n) + " reset",
        "Undone: the reset of " + default_profile_name(n));
}

void ProfileGuard::step(Game& g) {
  const bool landed = look_at_landing(g);
  const GlobalState& state = g.state();
  const PresetRecord& presets = presets_->current();
  const int n = known_profile(state.profile);
  // A text changes only through a prompt or a step of the guard's own (a
  // start, switch, reset, import or Undo), and a frame with one of those
  // reads every text. Any other frame reads the numbers and the texts'
  // lengths only: it costs the same however long a name is.
  const bool acted = landed || pending_ != Pending::none || g.prompts_handed() != prompts_seen_;
  prompts_seen_ = g.prompts_handed();
  const Depth depth = acted ? Depth::whole : Depth::sizes;
  const bool changed = n != known_profile(last_.character.profile) ||
                       !same_character(state, last_.character, n, depth) ||
                       !same_presets(presets, last_.presets, depth);
  switch (pending_) {
    case Pending::none:
      // Any change of a value ends the offer: an Undo never throws away later work.
      if (changed) g.end_undo_offer();
      break;
    case Pending::start:
    case Pending::undone:
      break;
    case Pending::saved:
      after_save(g, n);
      break;
    case Pending::imported:
    case Pending::loaded:
    case Pending::kept:
      if (landing()) break;  // taken as saved once it lands
      saved_ = saved_or_now(g, n);
      break;
    case Pending::switched:
      after_switch(g, n);
      break;
    case Pending::reset:
      after_reset(g, n);
      break;
  }
  if (changed) ++changes_;
  if (changed || landed || pending_ != Pending::none) {
    last_ = now(g);
    g.set_unsaved(!same_values(last_, saved_, n));
  }
  pending_ = Pending::none;
  before_ = Before{};
}

ProfileGuard* profile_guard(Game& g) { return g.parts().profile_guard; }

std::string import_question(std::string_view file_name) {
  return "Replace all four profiles with the ones in " + short_file_name(file_name) + "?";
}

std::string import_refusal(std::string_view bytes, std::string_view file_name) {
  if (!readable_save(bytes))
    return short_file_name(file_name) + " holds no Rollbook profile; nothing changed";
  // What Save.sav could not be once imported is no import either.
  if (const std::string why = save_unreadable_reason(bytes); !why.empty())
    return short_file_name(file_name) + " cannot be imported (" + why + "); nothing changed";
  return "";
}

}  // namespace rollbook
