// What a window that draws the canvas itself shows over the game, and how
// its presses and focus keys act there, the same in every such front end:
// the game's notice in a strip with its choices and Undo, the History over
// the canvas, the table's panels, and the keyboard's focus ring.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/front_end.hpp"
#include "front/common/focus_follow.hpp"
#include "front/common/press_queue.hpp"

namespace rollbook {

// What the front end does after an input: nothing, draw the window again,
// or run a frame (the game changed between frames).
enum class Act { none, repaint, frame };

class WindowView {
 public:
  explicit WindowView(GameFace& face);

  // The picture to show, and the focus ring's rectangle (none when it does
  // not show).
  const Canvas& picture(GameFace& face, const Box*& ring);
  // After each frame: the focus follows its control in the list shown.
  void after_frame(GameFace& face);
  // A failure the notice tells that was not told yet; else empty.
  std::string new_error(GameFace& face);

  // A press closes a panel or the History that shows, and does no more.
  Act dismiss();
  // A press on the canvas: the notice strip's is the window's (a choice, or
  // the Undo it offers), any other goes to the game in its turn.
  Act press(GameFace& face, const Pointer& p, std::optional<RollMode> held, PressQueue& presses);
  Act undo(GameFace& face);
  Act toggle_history();
  // Escape under no panel: backs out of an overlay as a press on an empty
  // spot would.
  Act escape(GameFace& face, PressQueue& presses);
  Act move_focus(FocusMove m);
  // Enter or Space: the focused notice choice is chosen, the focused control
  // pressed at its centre.
  Act activate(GameFace& face, std::optional<RollMode> held, PressQueue& presses);

  FocusFollow focus;
  TablePanels panels;  // the hit-point panel and the profile list
  bool history_shown = false;
  // Where O keeps the handover's text as a file, and its name as said.
  ByteStore* handover_file = nullptr;
  std::string handover_file_name;

 private:
  std::uint64_t told_ = 0;  // the notice version last told
};

// The window's first size: twice the canvas, or the largest whole multiple
// that fits the usable part of the display, never below 1x.
int window_scale_to_fit(int usable_w, int usable_h);

// "Save automatically" switched, said in the notice unless a failure is
// shown there.
Act switch_autosave(GameFace& face);

}  // namespace rollbook
