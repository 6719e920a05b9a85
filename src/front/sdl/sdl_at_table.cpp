#include "front/sdl/sdl_at_table.hpp"

#include <algorithm>

#include "app/profile_pick.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"
#include "table/table_panel.hpp"

namespace rollbook::sdl {

namespace {

constexpr struct {
  SDL_Keycode key;
  HitPointStep step;
  const char* caption;
} amount_keys[] = {
    {SDLK_1, HitPointStep::damage, "Damage:"},
    {SDLK_2, HitPointStep::heal, "Heal:"},
    {SDLK_3, HitPointStep::temp, "Temporary hit points:"},
    {SDLK_4, HitPointStep::max, "Maximum hit points:"},
    {SDLK_5, HitPointStep::hit_dice, "Hit dice (your level, 1 to 20):"},
};

// The prompt's answer, or nothing when it was cancelled.
bool ask(SdlPrompt& prompt, const char* caption, const std::string& initial, std::string& out) {
  out = prompt.ask(caption, initial);
  return !prompt.cancelled();
}

bool table_panel_key(SDL_Keycode code, Game& g, SdlPrompt& prompt, TablePanels& panels,
                     AtTable& table) {
  for (const auto& k : amount_keys) {
    if (code != k.key) continue;
    std::string typed;
    if (ask(prompt, k.caption, "", typed)) panels.said = table.hit_points(g, k.step, typed);
    return true;
  }
  std::string typed;
  switch (code) {
    case SDLK_s:
      panels.said = table.spend_hit_die(g);
      return true;
    case SDLK_q:
      panels.said = table.rest(g, Rest::short_rest);
      return true;
    case SDLK_l:
      panels.said = table.rest(g, Rest::long_rest);
      return true;
    case SDLK_c:
      if (ask(prompt, "Conditions (poisoned, prone, ...):",
              conditions_text(g.state().table.conditions), typed))
        panels.said = table.set_conditions(g, typed);
      return true;
    case SDLK_x:
      if (ask(prompt, "Exhaustion (0 to 6):", format_number(g.state().table.exhaustion), typed)) {
        const std::optional<int> n = parse_amount(typed);
        panels.said = table.set_exhaustion(g, n.value_or(0));
      }
      return true;
    case SDLK_f:
      if (ask(prompt, "Refills, a letter a counter (s short, l long, - none):",
              refills_text(g.state().table), typed))
        panels.said = table.set_refills(g, typed);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool at_table_key(const SDL_KeyboardEvent& key, Game& g, SdlPrompt& prompt, TablePanels& panels,
                  bool& acted) {
  if (key.repeat || (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
  const SDL_Keycode code = key.keysym.sym;
  AtTable* table = at_table(g);
  if (!table) return false;
  if (code == SDLK_t || (panels.table && code == SDLK_ESCAPE)) {
    panels.table = !panels.table && code == SDLK_t;
    panels.profiles = false;
    panels.said.clear();
    return true;
  }
  if (code == SDLK_p || (panels.profiles && code == SDLK_ESCAPE)) {
    panels.profiles = !panels.profiles && code == SDLK_p;
    panels.table = false;
    return true;
  }
  if (panels.profiles) {
    if (code >= SDLK_1 && code <= SDLK_4) {
      acted = pick_profile(g, static_cast<int>(code - SDLK_1) + 1) || acted;
      panels.profiles = false;
    }
    return true;  // the list keeps the keyboard while it shows
  }
  if (!panels.table) return false;
  acted = table_panel_key(code, g, prompt, panels, *table) || acted;
  return true;
}

bool history_key(const SDL_KeyboardEvent& key, Game& g, TablePanels& panels) {
  const auto& entries = g.history().entries();
  const int last = static_cast<int>(entries.size()) - 1;
  switch (key.keysym.sym) {
    case SDLK_UP:
      panels.history_pick = std::max(0, panels.history_pick - 1);
      return true;
    case SDLK_DOWN:
      panels.history_pick = std::max(0, std::min(last, panels.history_pick + 1));
      return true;
    case SDLK_c: {
      if (last < 0) return true;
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

const Canvas& draw_panels(Game& g, const Canvas& under, TablePanels& panels) {
  if (panels.profiles) {
    draw_profile_list(under, profile_list_names(g), known_profile(g.state().profile),
                      panels.picture);
  } else if (AtTable* table = at_table(g)) {
    draw_table_panel(under, g.state().table, table->counters(), panels.said, panels.picture);
  }
  return panels.picture;
}

}  // namespace rollbook::sdl
