// Renders the game after a scripted series of presses to a PNG.
//
//   rollbook_screenshot OUT.png [--scale N] [--roll 6,4,2] [--seed N] [--answer TEXT]...
//                       STEP...
//   STEP: press X Y [left|right] | frames N | hp damage|heal|temp|max|dice N
//         | rest short|long | condition NAME|first|last|next | refills TEXT
//         | attack NAME HIT|- DAMAGE|- | attack-roll N | advantage
//         | show table|profiles|attacks|history|window|handover | clear-history
//         | handover | take KEY=VALUE,...
//   condition: toggles one by name, or the list's first or last, or next: the
//   first one not set (so a picture keeps its sense when the list grows)
//   --answer: what the prompts are answered, in order (with none left, a cancel)
//   attack: a new attack ("-" for no to-hit or no damage); advantage: the
//   choice for the next d20
//   show: the desktop's hit-point panel, profile list, attacks, History or
//   handover panel over the canvas, or the window's picture: the canvas with
//   the notice strip
//   clear-history: "Clear history", as a front end asks it (the question waits)
//   handover: the current profile handed over; take: a handover from the
//   "laptop" of what was last handed over with those keys changed, waiting
//
// Example: the dice screen with three 6-faced dice rolled, at twice the size:
//   rollbook_screenshot docs/dice.png --scale 2 --roll 2,6,4 press 216 384 press 216 384
//     press 190 90   (two presses on "more dice", then one on the D6)
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include "app/face_handover.hpp"
#include "app/profile_pick.hpp"
#include "dice/attack_book.hpp"
#include "front/common/native/zlib_deflate.hpp"
#include "front/headless/headless.hpp"
#include "profiles/handover_desk.hpp"
#include "savefile/handover.hpp"
#include "savefile/save_keys.hpp"
#include "table/at_table.hpp"
#include "table/attacks_panel.hpp"
#include "table/table_panel.hpp"

using namespace rollbook;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: rollbook_screenshot OUT.png [--scale N] [--roll V,V,...] [--seed N] "
               "[--answer TEXT]... [press X Y [left|right] | frames N | hp STEP N | rest KIND | "
               "condition NAME|first|last|next | refills TEXT | attack NAME HIT DAMAGE | "
               "attack-roll N | advantage | show table|profiles|attacks|history|window|handover | "
               "clear-history | handover | take KEY=VALUE,...]...\n");
  return 2;
}

bool to_int(const std::string& s, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

// The condition a step names: by its name, by its place at either end of the
// list, or the first one not set; -1 for none.
int picked_condition(const std::string& word, const TableValues& t) {
  if (word == "first") return 0;
  if (word == "last") return condition_count - 1;
  if (word != "next") return condition_named(word);
  for (int k = 0; k < condition_count; ++k)
    if (!has_condition(t, k)) return k;
  return -1;
}

// A handover from the laptop of the profile as last handed over here, with
// `changes` ("strength=15,hp=31") over it, taken in: it waits to be taken.
void take_from_laptop(headless::Harness& h, const std::string& changes) {
  PayloadRead last = read_payload(handover_desk(h.game()).last_made().payload);
  Handover there = last.handover ? *last.handover : Handover{};
  std::stringstream list(changes);
  for (std::string kv; std::getline(list, kv, ',');)
    if (const auto eq = kv.find('='); eq != std::string::npos)
      there.keys[kv.substr(0, eq)] = kv.substr(eq + 1);
  there.device = "laptop";
  there.revision += 1;
  there.time_ms = h.clock.now - 25 * 60000;
  h.face().act("take_in", 0, make_payload(there));
  h.frames(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string out = args[0];
  int scale = 1;
  ZlibDeflate deflate;
  headless::Harness h(deflate, std::nullopt);
  h.random.fallback.seed(1);
  const char* hp_steps[] = {"damage", "heal", "temp", "max", "dice"};
  std::string shown;  // the panel drawn over the canvas, if any
  std::string said;   // the table's last step, for its panel
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    int n = 0, x = 0, y = 0;
    if (a == "--scale" && i + 1 < args.size() && to_int(args[i + 1], scale) && scale >= 1 &&
        scale <= 8) {
      ++i;
    } else if (a == "--seed" && i + 1 < args.size() && to_int(args[i + 1], n)) {
      h.random.fallback.seed(static_cast<unsigned>(n));
      ++i;
    } else if (a == "--roll" && i + 1 < args.size()) {
      std::stringstream list(args[++i]);
      for (std::string v; std::getline(list, v, ',');)
        if (to_int(v, n)) h.random.queue.push_back(n);
    } else if (a == "--answer" && i + 1 < args.size()) {
      h.prompt.answers.push_back(args[++i]);
    } else if (a == "frames" && i + 1 < args.size() && to_int(args[i + 1], n)) {
      h.frames(n);
      ++i;
    } else if (a == "press" && i + 2 < args.size() && to_int(args[i + 1], x) &&
               to_int(args[i + 2], y)) {
      i += 2;
      auto button = headless::Button::left;
      if (i + 1 < args.size() && (args[i + 1] == "left" || args[i + 1] == "right")) {
        if (args[++i] == "right") button = headless::Button::right;
      }
      h.press(x, y, button);
    } else if (a == "hp" && i + 2 < args.size()) {
      int step = 0;
      while (step < 5 && args[i + 1] != hp_steps[step]) ++step;
      if (step == 5) return usage();
      said = at_table(h.game())->hit_points(h.game(), static_cast<HitPointStep>(step), args[i + 2]);
      h.frames(1);
      i += 2;
    } else if (a == "rest" && i + 1 < args.size()) {
      const bool long_rest = args[++i] == "long";
      said = at_table(h.game())->rest(h.game(), long_rest ? Rest::long_rest : Rest::short_rest);
      h.frames(1);
    } else if (a == "condition" && i + 1 < args.size() &&
               (n = picked_condition(args[i + 1], h.state().table)) >= 0) {
      said = at_table(h.game())->toggle_condition(h.game(), n);
      h.frames(1);
      ++i;
    } else if (a == "refills" && i + 1 < args.size()) {
      said = at_table(h.game())->set_refills(h.game(), args[++i]);
      h.frames(1);
    } else if (a == "attack" && i + 3 < args.size()) {
      // A name, a to-hit and a damage, "-" for none.
      AttackBook& book = *attack_book(h.game());
      const int made = attacks_made(h.state().attacks) + 1;
      said = book.add(h.game(), args[i + 1]);
      if (args[i + 2] != "-") said = book.set_hit(h.game(), made, args[i + 2]);
      if (args[i + 3] != "-") said = book.set_damage(h.game(), made, args[i + 3]);
      h.frames(1);
      i += 3;
    } else if (a == "attack-roll" && i + 1 < args.size() && to_int(args[i + 1], n)) {
      said = attack_book(h.game())->roll(h.game(), n);
      h.frames(1);
      ++i;
    } else if (a == "advantage") {
      h.game().table_rules().set_mode(RollMode::advantage);
    } else if (a == "handover") {
      h.face().act("hand_over");
      h.frames(1);
      said = "On the clipboard; in Handover.txt";
    } else if (a == "take" && i + 1 < args.size()) {
      take_from_laptop(h, args[++i]);
      said.clear();
    } else if (a == "show" && i + 1 < args.size() &&
               (args[i + 1] == "table" || args[i + 1] == "profiles" || args[i + 1] == "attacks" ||
                args[i + 1] == "history" || args[i + 1] == "window" || args[i + 1] == "handover")) {
      shown = args[++i];
    } else if (a == "clear-history") {
      h.face().clear_history();
      h.frames(1);
    } else {
      std::fprintf(stderr, "rollbook_screenshot: cannot read '%s'\n", a.c_str());
      return usage();
    }
  }
  if (h.game().frames_run() == 0) h.frames(1);

  Canvas panel;
  if (shown == "table")
    draw_table_panel(h.face().canvas(), h.state().table, at_table(h.game())->counters(), said,
                     panel);
  if (shown == "profiles")
    draw_profile_list(h.face().canvas(), profile_list_names(h.game()),
                      known_profile(h.state().profile), panel);
  if (shown == "attacks") draw_attacks_panel(h.face().canvas(), h.state().attacks, said, panel);
  if (shown == "history" || shown == "window")
    panel = h.face().window_picture(TablePanels{}, shown == "history");
  if (shown == "handover") draw_handover_window(h.game(), h.face().canvas(), said, panel);
  const Canvas& c = shown.empty() ? h.face().canvas() : panel;
  const int w = Canvas::width * scale, hgt = Canvas::height * scale;
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * hgt * 4);
  for (int y = 0; y < hgt; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 4; ++k)
        px[(static_cast<std::size_t>(y) * w + x) * 4 + k] =
            c.data()[(static_cast<std::size_t>(y / scale) * Canvas::width + x / scale) * 4 + k];
  if (!stbi_write_png(out.c_str(), w, hgt, 4, px.data(), w * 4)) {
    std::fprintf(stderr, "rollbook_screenshot: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
