#include "front/web/web_table_rules.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "dice/typed_roll.hpp"
#include "draw/utf8.hpp"
#include "front/web/web_services.hpp"
#include "shell/game.hpp"

// The bodies are JavaScript; the page defines window.rbTableRules and
// window.rbTypedSaid, and calls what this gives it.
// clang-format off
EM_JS(void, js_offer_table_rules, (), {
  window["rollbookTypedRoll"] = function(text) {
    self.rbPending = new TextEncoder().encode(text);
    return _rollbook_typed_roll(self.rbPending.length);
  };
  window["rollbookRollMode"] = function(mode) { _rollbook_roll_mode(mode); };
});

EM_JS(void, js_table_rules, (int mode, const char* typed, int n), {
  var show = window["rbTableRules"];
  if (show) show(mode, new TextDecoder().decode(HEAPU8.subarray(typed, typed + n)));
});

EM_JS(void, js_typed_said, (int is_error, const char* s, int n), {
  var said = window["rbTypedSaid"];
  if (said) said(is_error, new TextDecoder().decode(HEAPU8.subarray(s, s + n)));
});
// clang-format on

namespace {

rollbook::Game* game = nullptr;
void (*frames)() = nullptr;
std::uint64_t shown = ~std::uint64_t{0};

}  // namespace

namespace rollbook::web {

void offer_table_rules(Game& g, void (*run_frames)()) {
  game = &g;
  frames = run_frames;
  js_offer_table_rules();
  show_table_rules(g);
}

void show_table_rules(const Game& g) {
  const TableRules& rules = g.table_rules();
  if (rules.version() == shown) return;
  shown = rules.version();
  std::string typed;  // one a line, newest first; none holds a newline
  for (const std::string& t : rules.typed()) typed += t + "\n";
  js_table_rules(static_cast<int>(rules.mode()), typed.data(), static_cast<int>(typed.size()));
}

}  // namespace rollbook::web

// The page's roll field, with the text's bytes pending: 1 for a roll, 0 for
// a text that is none. The page is told the result or the error.
extern "C" EMSCRIPTEN_KEEPALIVE int rollbook_typed_roll(int length) {
  if (!game || length < 0) return 0;
  const std::string error = rollbook::typed_roll(*game, rollbook::web::take_page_bytes(length));
  // Beside the field: the result, or what is wrong.
  const std::string said =
      rollbook::valid_utf8(error.empty() ? game->history().entries().front().line : error);
  js_typed_said(error.empty() ? 0 : 1, said.data(), static_cast<int>(said.size()));
  rollbook::web::show_table_rules(*game);
  if (frames) frames();  // whatever watches the History sees it at the next frame
  return error.empty() ? 1 : 0;
}

// The page's switch: 0 normal, 1 advantage, 2 disadvantage.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_roll_mode(int mode) {
  if (!game || mode < 0 || mode > 2) return;
  game->table_rules().set_mode(static_cast<rollbook::RollMode>(mode));
  rollbook::web::show_table_rules(*game);
  if (frames) frames();  // the rows that spend it name it in the control layer
}
