// The template front end: every duty of src/app/front_end.hpp taken in the
// plainest correct way. Its events are the lines of a script on stdin (or
// a file), read and carried out by the linked script runner
// (src/front/common/script_runner.hpp says what each line does).
// Start a new front end from this file: each step below marked STUB is
// where your platform's own goes. docs/front_end.md says how.
//
//   rollbook_template [--folder DIR] [--script FILE] [--check-duties]
//
// Save.sav and Unsaved.sav live in DIR, held by this copy alone; with no
// folder the save is kept in memory for the run. The end of the script is
// a signal to end: nothing asked, what waits kept. With --check-duties the
// run fails when a duty of the face was never taken.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/front_end.hpp"
#include "front/common/script_runner.hpp"

namespace {

using namespace rollbook;

struct Options {
  std::string folder;  // empty: the save in memory
  std::string script;  // empty: stdin
  bool check_duties = false;
};

bool read_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check-duties")
      o.check_duties = true;
    else if (a == "--folder" && i + 1 < argc)
      o.folder = argv[++i];
    else if (a == "--script" && i + 1 < argc)
      o.script = argv[++i];
    else
      return false;
  }
  return true;
}

// STUB: the services of your platform. The script's stand for them: a
// printed announcer, a prompt the script answers, scripted dice, no banner.
Services services_of(script::Script& fe, DiskSaves& disk) {
  return Services{.prompt = fe.prompt,
                  .save = disk.nowhere() ? fe.memory_save : disk.save(),
                  .random = fe.random,
                  .banner = fe.banner,
                  .announcer = fe.announcer,
                  .display_w = 512,
                  .display_h = 960,
                  .recovery = disk.recovery(),
                  .settings = &fe.settings,
                  .history = disk.history()};
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!read_options(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: rollbook_template [--folder DIR] [--script FILE] [--check-duties]\n");
    return 2;
  }
  script::Script fe;

  // The data folder, held by this copy alone, swept of what killed saves left.
  DiskSaves disk(options.folder.empty() ? SavePlace{} : save_place_in(options.folder));
  if (!disk.hold()) {
    std::printf("Rollbook is already running; one copy at a time keeps the save whole\n");
    return 2;
  }
  const std::string put_back = disk.sweep();

  // The game, from the services: one face for the game's life.
  GameFace face(services_of(fe, disk));
  // What the start has to say: a write put back, else where it saves.
  if (face.notice().text.empty() && !put_back.empty()) face.tell(put_back);
  if (face.notice().text.empty() && !disk.nowhere()) face.tell(disk.note());
  script::run_frames(face, fe);  // the first frame draws the start

  // STUB: your platform's events. Here a line of the script is an event.
  std::ifstream file;
  if (!options.script.empty()) file.open(options.script);
  std::istream& in = options.script.empty() ? std::cin : file;
  if (!in) {
    std::fprintf(stderr, "rollbook_template: cannot read %s\n", options.script.c_str());
    return 2;
  }
  // The loop: an event, then frames until idle (show the canvas after each:
  // STUB, run_frames prints what changed beside it).
  bool ok = true;
  for (std::string line; ok && !fe.ended && std::getline(in, line);) {
    // A wake time come while waiting for the event: its frame first. A
    // front end that can wait with a timeout waits ms_until_wake() at most.
    if (face.ms_until_wake() == 0) script::run_frames(face, fe);
    ok = script::script_step(face, fe, line);
    if (!ok) std::printf("failed: %s\n", line.c_str());
    script::run_frames(face, fe);
  }
  // The end of the events: told to end, the program keeps what waits.
  if (!fe.ended) face.keep_now();
  if (options.check_duties && !script::all_duties_taken()) ok = false;
  return ok ? 0 : 1;
}
