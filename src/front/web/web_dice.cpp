#include "front/web/web_dice.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The body is JavaScript. An empty list drops what still waits.
// clang-format off
EM_JS(void, js_offer_dice, (), {
  window["rollbookDice"] = function(values) {
    _rollbook_dice(-1, 0);
    for (var i = 0; i < values.length; ++i) _rollbook_dice(0, values[i] | 0);
  };
});
// clang-format on

namespace {

rollbook::QueuedRandom* page_dice = nullptr;

}  // namespace

// what 0: `value` waits after the others; else the waiting values are dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_dice(int what, int value) {
  if (!page_dice) return;
  if (what == 0)
    page_dice->push(value);
  else
    page_dice->clear();
}

namespace rollbook::web {

void offer_dice(QueuedRandom& dice) {
  page_dice = &dice;
  js_offer_dice();
}

}  // namespace rollbook::web
