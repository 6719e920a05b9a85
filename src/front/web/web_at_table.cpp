#include "front/web/web_at_table.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "app/profile_pick.hpp"
#include "draw/utf8.hpp"
#include "front/web/web_services.hpp"
#include "savefile/save_keys.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"
#include "table/hit_points.hpp"

// The bodies are JavaScript; the page defines window.rbAtTable and
// window.rbTableSaid, and calls what this gives it.
// clang-format off
EM_JS(void, js_offer_at_table, (), {
  window["rollbookTable"] = {
    "hp" : function(step, text) {
      self.rbPending = new TextEncoder().encode(text);
      _rollbook_table_hp(step, self.rbPending.length);
    },
    "spend" : function() { _rollbook_table_act(0, 0); },
    "rest" : function(kind) { _rollbook_table_act(1, kind); },
    "condition" : function(k) { _rollbook_table_act(2, k); },
    "exhaustion" : function(n) { _rollbook_table_act(3, n); },
    "refill" : function(row, r) { _rollbook_table_act(4 + r, row); },
    "pick" : function(n) { _rollbook_table_act(7, n); }
  };
});

EM_JS(void, js_at_table, (const char* s, int n), {
  var show = window["rbAtTable"];
  if (show) show(new TextDecoder().decode(HEAPU8.subarray(s, s + n)));
});

EM_JS(void, js_table_said, (const char* s, int n), {
  var said = window["rbTableSaid"];
  if (said) said(new TextDecoder().decode(HEAPU8.subarray(s, s + n)));
});
// clang-format on

namespace {

rollbook::Game* game = nullptr;
void (*frames)() = nullptr;
std::string shown;
std::string names;  // the profile list's lines, read again when the file may have changed
double names_profile = -1;
bool names_unsaved = false;
std::uint64_t names_notice = ~std::uint64_t{0};

// A name on one line of the page's text: no tab, no line break.
std::string one_line(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return rollbook::valid_utf8(s);
}

void said(const std::string& line) {
  const std::string s = rollbook::valid_utf8(line);
  js_table_said(s.data(), static_cast<int>(s.size()));
  if (frames) frames();
}

}  // namespace

namespace rollbook::web {

void offer_at_table(Game& g, void (*run_frames)()) {
  game = &g;
  frames = run_frames;
  js_offer_at_table();
  show_at_table(g);
}

// Lines: the hit-point line; the conditions line and, after a tab, their
// count; hp, hpmax, hptemp, hit dice left, hit dice, exhaustion, conditions
// as bits; the current profile; its four names; then per counter its name,
// value, maximum, refill and whether it is in use (1 or 0).
void show_at_table(Game& g) {
  const GlobalState& s = g.state();
  const TableValues& t = s.table;
  if (s.profile != names_profile || g.unsaved() != names_unsaved ||
      g.notice().version != names_notice) {
    names_profile = s.profile;
    names_unsaved = g.unsaved();
    names_notice = g.notice().version;
    names.clear();
    for (const std::string& n : profile_list_names(g)) names += one_line(n) + "\n";
  }
  std::string text =
      hit_points_line(t) + "\n" + conditions_line(t) + "\t" + conditions_count(t) + "\n";
  for (double v :
       {t.hp, t.hpmax, t.hptemp, t.hitdiceleft, t.hitdicemax, t.exhaustion, t.conditions})
    text += format_number(v) + "\t";
  text += "\n" + std::to_string(known_profile(s.profile)) + "\n" + names;
  if (AtTable* table = at_table(g)) {
    const CounterRows& c = table->counters();
    for (std::size_t r = 0; r < c.size(); ++r)
      text += one_line(c[r].rn) + "\t" + format_number(c[r].rq) + "\t" + format_number(c[r].rqm) +
              "\t" + format_number(t.rest[r]) + "\t" +
              (counter_in_use(t, c[r], static_cast<int>(r)) ? "1" : "0") + "\n";
  }
  if (text == shown) return;
  shown = text;
  js_at_table(text.data(), static_cast<int>(text.size()));
}

}  // namespace rollbook::web

// The panel's number field with a step: 0 damage, 1 heal, 2 temporary, 3
// maximum, 4 hit dice; the text's bytes pending.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_table_hp(int step, int length) {
  if (!game || length < 0 || step < 0 || step > 4) return;
  rollbook::AtTable* table = rollbook::at_table(*game);
  const std::string typed = rollbook::web::take_page_bytes(length);
  if (table) said(table->hit_points(*game, static_cast<rollbook::HitPointStep>(step), typed));
}

// The panel's other steps: 0 spend a hit die; 1 a rest (0 short, 1 long);
// 2 a condition's toggle; 3 exhaustion; 4-6 a row's refill (neither, short,
// long); 7 the profile picked by its number.
extern "C" EMSCRIPTEN_KEEPALIVE void rollbook_table_act(int what, int arg) {
  if (!game) return;
  rollbook::Game& g = *game;
  rollbook::AtTable* table = rollbook::at_table(g);
  if (!table) return;
  switch (what) {
    case 0:
      said(table->spend_hit_die(g));
      break;
    case 1:
      said(table->rest(g, arg == 0 ? rollbook::Rest::short_rest : rollbook::Rest::long_rest));
      break;
    case 2:
      said(table->toggle_condition(g, arg));
      break;
    case 3:
      said(table->set_exhaustion(g, arg));
      break;
    case 4:
    case 5:
    case 6:
      said(table->set_refill(g, arg, static_cast<rollbook::Refill>(what - 4)));
      break;
    case 7:
      rollbook::pick_profile(g, arg);
      if (frames) frames();
      break;
    default:
      break;
  }
}
