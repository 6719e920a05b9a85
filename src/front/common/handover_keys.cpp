#include "front/common/handover_keys.hpp"

#include <string>

namespace rollbook {

namespace {

void hand_over(WindowView& view, GameFace& face, Clipboard& clipboard) {
  const Said s = face.act(Command::hand_over);
  view.panels.handover = true;
  if (!s.ok) {
    view.panels.said = s.text;
    return;
  }
  std::string said = "On the clipboard";
  std::string why;
  if (!clipboard.copy(s.text, why)) said = "Not on the clipboard (" + why + ")";
  // The file is tried even when the clipboard refused, so the text can still get out one way; the
  // message names the file only after a successful write.
  if (view.handover_file && view.handover_file->replace(face.shown().handover.text + "\n"))
    said += "; in " + view.handover_file_name;
  view.panels.said = said;
}

void take_in(WindowView& view, GameFace& face, Clipboard& clipboard) {
  const std::optional<std::string> text = clipboard.paste();
  view.panels.handover = true;
  view.panels.said =
      text ? face.act(Command::take_in, 0, *text).text : "The clipboard holds no text to take in";
}

// A key over the panel while a handover waits.
bool waiting_key(int key, WindowView& view, GameFace& face) {
  const HandoverShown& h = face.shown().handover;
  if (key >= '1' && key <= '9') {
    const auto k = static_cast<std::size_t>(key - '1');
    if (k < h.take_conflicts.size())
      face.act(
          h.take_conflicts[k].there_picked ? Command::take_pick_here : Command::take_pick_there,
          static_cast<int>(k));
    // A digit past the last conflict changes nothing but still counts as acted.
    return true;
  }
  switch (key) {
    case 'h':
      return face.act(Command::take_all_here).ok;
    case 'e':
      return face.act(Command::take_all_there).ok;
    case 'n':
      // The target counts from 1, so the remainder wraps it: a target equal to profile_count gives
      // 0 + 1, the first profile.
      return face.act(Command::take_target, h.take_target % profile_count + 1).ok;
    case key_enter: {
      const Said s = face.act(Command::take_apply);
      view.panels.said = s.text;
      // A refused take-in leaves the panel open with the reason showing.
      if (s.ok) view.panels.handover = false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool handover_key(int key, WindowView& view, GameFace& face, Clipboard& clipboard,
                  AskingPrompt& prompt, bool& acted) {
  TablePanels& panels = view.panels;
  if (!panels.handover) {
    if (panels.table || panels.profiles || (key != 'o' && key != 'i')) return false;
    key == 'o' ? hand_over(view, face, clipboard) : take_in(view, face, clipboard);
    acted = true;
    return true;
  }
  if (key == 'r') {
    const std::string name = prompt.ask("This device's name:", face.shown().handover.device);
    // A cancelled prompt may hand back the initial text, so the answer alone cannot tell a cancel.
    if (!prompt.cancelled() && !name.empty())
      panels.said = "This device is the " + face.act(Command::device_name, 0, name).text;
    acted = true;
  } else if (key == key_escape) {
    face.act(Command::take_cancel);
    panels.handover = false;
    panels.said.clear();
  } else if (face.shown().handover.take_open) {
    acted = waiting_key(key, view, face);
  }
  return true;  // the panel keeps the keyboard while it shows
}

}  // namespace rollbook
