/*
 * Draws whichever panel shows into the picture held by the panels, the profile list before the
 * hit-point panel.
 */
#include "front/common/table_panels.hpp"

#include "app/profile_pick.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"
#include "table/table_panel.hpp"

namespace rollbook {

const Canvas& draw_panels(Game& g, const Canvas& under, TablePanels& panels) {
  if (panels.profiles) {
    draw_profile_list(under, profile_list_names(g), known_profile(g.state().profile),
                      panels.picture);
  } else if (AtTable* table = at_table(g)) {
    draw_table_panel(under, g.state().table, table->counters(), panels.said, panels.picture);
  }
  // With no list showing and no table, nothing is drawn and the picture is returned as it was.
  return panels.picture;
}

}  // namespace rollbook
