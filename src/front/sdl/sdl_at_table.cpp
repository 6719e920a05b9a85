/*
 * Passes only plain key presses to the shared table keys, and moves or copies the History's pick.
 * The pick lives in panels.history_pick between calls, and a copy reports success or failure
 * through the game's notice.
 */
#include "front/sdl/sdl_at_table.hpp"

#include <algorithm>

#include "app/profile_pick.hpp"
#include "front/common/table_keys.hpp"
#include "front/sdl/sdl_table_rules.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"

namespace rollbook::sdl {

bool at_table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt, TablePanels& panels,
                  bool& acted) {
  return plain_key(key) && rollbook::at_table_key(key.keysym.sym, g, prompt, panels, acted);
}

bool history_key(const SDL_KeyboardEvent& key, Game& g, TablePanels& panels) {
  const auto& entries = g.history().entries();
  const int last = static_cast<int>(entries.size()) - 1;
  switch (key.keysym.sym) {
    case SDLK_UP:
      panels.history_pick = std::max(0, panels.history_pick - 1);
      return true;
    case SDLK_DOWN:
      // With an empty History last is -1, so from pick 0 min gives -1 and the outer max brings it
      // back to 0.
      panels.history_pick = std::max(0, std::min(last, panels.history_pick + 1));
      return true;
    case SDLK_c: {
      if (last < 0) return true;
      // Clamped again because the stored pick may lie past the end of the present list.
      const HistoryEntry& e =
          entries[static_cast<std::size_t>(std::min(panels.history_pick, last))];
      const std::string text =
          share_text(profile_name(g.state(), known_profile(g.state().profile)), e);
      if (SDL_SetClipboardText(text.c_str()) == 0)
        g.set_notice("Copied: " + text);
      else
        g.set_notice(std::string("Not copied: ") + SDL_GetError(), false, true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace rollbook::sdl
