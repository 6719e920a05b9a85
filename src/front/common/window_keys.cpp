#include "front/common/window_keys.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "front/common/attack_keys.hpp"
#include "front/common/handover_keys.hpp"
#include "front/common/table_keys.hpp"

namespace rollbook {

namespace {

constexpr std::pair<int, FocusMove> focus_keys[] = {
    {key_tab, FocusMove::next}, {key_left, FocusMove::left}, {key_right, FocusMove::right},
    {key_up, FocusMove::up},    {key_down, FocusMove::down},
};

// Up, Down and C over the History; true when the key was one of them.
bool history_key(const KeyPress& k, GameFace& face, TablePanels& panels, Clipboard& clipboard) {
  const int last = static_cast<int>(face.history().entries().size()) - 1;
  switch (k.key) {
    case key_up:
      panels.history_pick = std::max(0, panels.history_pick - 1);
      return true;
    case key_down:
      panels.history_pick = std::max(0, std::min(last, panels.history_pick + 1));
      return true;
    case 'c': {
      if (last < 0) return true;
      const std::string text =
          face.share(static_cast<std::size_t>(std::min(panels.history_pick, last)));
      std::string why;
      if (clipboard.copy(text, why))
        face.tell("Copied: " + text);
      else
        face.tell("Not copied: " + why, true);
      return true;
    }
    default:
      return false;
  }
}

// H, S, Escape and the focus keys, once no other key took it.
Act view_key(WindowView& view, GameFace& face, const KeyPress& k, std::optional<RollMode> held,
             PressQueue& presses) {
  if (k.key == 'h') return view.toggle_history();
  if (k.key == 's' && !k.ctrl && !k.alt && !k.gui && !view.history_shown)
    return switch_autosave(face);
  if (view.history_shown) return k.key == key_escape ? view.toggle_history() : Act::none;
  if (k.key == key_escape) return view.escape(face, presses);
  if (k.key == key_enter || k.key == key_space) return view.activate(face, held, presses);
  for (const auto& [key, move] : focus_keys)
    if (key == k.key)
      return view.move_focus(key == key_tab && k.shift ? FocusMove::previous : move);
  return Act::none;
}

}  // namespace

Act window_key(WindowView& view, GameFace& face, const KeyPress& k, AskingPrompt& prompt,
               Clipboard& clipboard, std::optional<RollMode> held, PressQueue& presses) {
  if (k.key == 'z' && (k.ctrl || k.gui) && !k.shift) return view.undo(face);
  if (view.history_shown && k.key == key_delete) {
    // Asked in the notice, which the History would cover, and answered there.
    view.history_shown = false;
    face.clear_history();
    return Act::frame;
  }
  if (view.history_shown && history_key(k, face, view.panels, clipboard)) return Act::repaint;
  const bool plain = !k.repeat && !k.ctrl && !k.alt && !k.gui;
  if (!view.history_shown && plain) {
    bool acted = false;
    if (handover_key(k.key, view, face, clipboard, prompt, acted))
      return acted ? Act::frame : Act::repaint;
  }
  if (!view.history_shown) {
    bool acted = false;
    const bool taken = plain && (attack_key(k.key, face, prompt, view.panels, acted) ||
                                 at_table_key(k.key, face, prompt, view.panels, acted));
    // The keys under a panel wait.
    if (acted) return Act::frame;
    if (taken) return Act::repaint;
    if (view.panels.shown()) return Act::none;
  }
  // The prompt drew over the window; the title moved. A typed roll's result
  // wants the frame that keeps the History.
  const std::uint64_t results = face.history().version();
  if (plain && table_key(k.key, face, prompt))
    return face.history().version() != results ? Act::frame : Act::repaint;
  return view_key(view, face, k, held, presses);
}

}  // namespace rollbook
