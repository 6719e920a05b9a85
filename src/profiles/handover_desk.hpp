// Handing the current profile over and taking one in. A handover taken in
// is shown first (what it would change, by name, and each conflict with
// both values); Take then puts it over the current profile as unsaved
// changes, which Save keeps and Undo takes back, so the load, save and
// switch stay as they are. Handover.sav (the services' store) keeps the
// bases, the revisions and this device's name; Save.sav never holds them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/handover_merge.hpp"
#include "savefile/handover_record.hpp"
#include "shell/component.hpp"
#include "shell/game.hpp"

namespace rollbook {

// A conflict as the list shows it: the key by name, both values.
struct ConflictShown {
  std::string label;
  std::string here, there;
  bool there_picked = false;
  bool operator==(const ConflictShown&) const = default;
};

// What a handover waiting to be taken in would do.
struct TakeShown {
  bool open = false;
  std::string heading;               // "From the laptop, Dec 28 21:05: Kestrel, 6 changes"
  std::vector<std::string> changes;  // "Strength 14 → 15"
  std::vector<ConflictShown> conflicts;
  bool stale = false;    // older than one taken from that device: Take asks first
  bool no_base = false;  // a profile never shared: taken into `target`
  int target = 1;        // the profile it goes into
  bool operator==(const TakeShown&) const = default;
};

// A handover made: its payload, and its text where this build deflates
// (the page makes the text of the payload itself).
struct HandedOver {
  std::string payload;
  std::string text;
  std::string error;  // why none was made; "" when it was
  // The text as a link to the web app, where this device's settings name
  // its address ("webapp" in [Settings]); "" where they do not.
  std::string link;
};

class HandoverDesk : public Component, public UndoStep {
 public:
  HandoverDesk() { set_whole_run(); }
  HandedOver hand_over(Game& g);
  // The last handover made, for the page and the window to offer.
  const HandedOver& last_made() const { return last_made_; }
  // A handover's text, a link holding one, or its payload: shown, nothing
  // changed yet. The line says what it is, or why it is refused.
  std::string take_in(Game& g, std::string_view text, bool& ok);
  // A copy a sync tool left beside Save.sav (`name` its file's name): the
  // first profile it holds otherwise than the Save.sav last read, shown as a
  // handover merged against that Save.sav. The copy itself is never touched.
  std::string take_in_copy(Game& g, std::string_view bytes, std::string_view name, bool& ok);
  // Conflict k settled from the handover (`there`) or from here.
  bool pick(int k, bool there);
  void pick_all(bool there);
  // The profile a handover with no base goes into, 1 to 4.
  bool set_target(Game& g, int n);
  // Takes it in, into the current profile: `switch_to` names the profile
  // to switch to first (then Take again), 0 when none. False, with the
  // line saying why, when it was not taken in.
  bool apply(Game& g, std::string& line, int& switch_to);
  void cancel();
  void undo(Game& g) override;

  TakeShown shown(Game& g);
  std::string device_name(Game& g);
  void set_device_name(Game& g, std::string_view name);

 private:
  struct Waiting {
    Handover h;
    int target = 1;
    bool stale = false;
    bool confirmed = false;
    std::map<std::string, bool> picks;  // a conflict's key: from the handover
    // A sync tool's copy: merged against the Save.sav last read, not a base.
    bool copy = false;
    ProfileKeys copy_base;
  };
  HandoverRecord& record(Game& g);
  void keep_record(Game& g);
  ProfileKeys keys_of(Game& g, int n);
  Merge merge(Game& g);
  std::vector<bool> picks_of(const Merge& m) const;

  std::optional<HandoverRecord> record_;
  HandedOver last_made_;
  std::optional<Waiting> waiting_;
  std::optional<Merge> merge_;  // the waiting one's, against the target now
  // What the last Take changed, for its Undo.
  int undo_profile_ = 0;
  std::optional<ProfileKeys> undo_keys_;
  std::optional<HandoverRecord> undo_record_;  // Handover.sav before it
};

// The desk of the running game: made with the first call.
HandoverDesk& handover_desk(Game& g);

}  // namespace rollbook
