// A front end driven by a script of lines instead of a platform's events:
// the template runs it, and so can a test or a new front end on its way to
// real events. Each line of the script:
//
//   press NAME          a press on the control whose name begins with NAME
//   hold MODE NAME      the same, advantage or disadvantage held down
//   tap X Y             a left press at canvas pixel (X, Y)
//   key KEY             tab, back-tab, left, right, up, down, enter, escape
//   undo | choose N     the notice's Undo, or its answer N (0 the first)
//   answer [TEXT]       the next prompt's answer; alone, a cancel
//   dice N...           the next dice show these faces
//   roll TEXT           a typed roll ("4d6kh3")
//   mode MODE           normal, advantage or disadvantage for the next d20
//   critical N          the critical range, 18 to 20
//   hp STEP AMOUNT      damage, heal, temp, max or dice, at the table
//   rest short|long     a rest
//   profile N           profile N picked by name; `profiles` lists them
//   history | share N | clear-history
//   autosave on|off     "Save automatically"
//   export FILE | import FILE   Save.sav out, or in (the question said yes)
//   hide                the program told to end soon: keep what waits
//   picture FILE        the canvas as a PPM picture; `screen` prints it as coarse text
//   expect WHAT TEXT    said, notice, title, history or the first control
//                       holds TEXT, or the run fails
//   close ANSWER        save, always, discard or cancel, if the question comes
#pragma once

#include <cstdint>
#include <string>

#include "app/front_end.hpp"
#include "front/common/focus_follow.hpp"
#include "front/common/memory_stores.hpp"
#include "front/common/press_queue.hpp"
#include "front/common/script_services.hpp"

namespace rollbook::script {

// What the front end shows beside the canvas, printed when it changes.
struct Shown {
  std::string title;
  std::uint64_t notice = ~std::uint64_t{0};
  std::string notice_text;
  std::uint64_t history = 0;
};

struct Script {
  PrintedAnnouncer announcer;
  ScriptedPrompt prompt;
  ScriptedRandom random;
  NoBanner banner;
  InMemoryStore memory_save;
  InMemoryStore settings;  // "Save automatically", for this run
  PressQueue presses;
  FocusFollow focus;
  Shown shown;
  bool ended = false;
};

// One frame, then more until the game is idle and no press waits; what was
// shown beside the canvas printed when it changed.
void run_frames(GameFace& face, Script& fe);
// One line of the script; false when it failed (the run then fails).
bool script_step(GameFace& face, Script& fe, const std::string& line);
// Every duty of the face taken, or the ones that were not, said.
bool all_duties_taken();

}  // namespace rollbook::script
