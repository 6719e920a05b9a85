// The child of the kill test: starts as the desktop app does (the sweep of
// what killed saves left, then the game's start-up), says so with one byte
// on its standard output, then saves generation after generation of
// profile 1 into a real Save.sav until it is killed. With "copy", each
// generation is first left unsaved for a second of its clock, so the
// recovery copy Unsaved.sav beside the save is written, then saved, which
// removes the copy a second later: kills land in the copy's writes too.
// With "history", it saves nothing: each generation is a result, and a
// second of its clock later the History is written to History.txt beside
// PATH, which the start read back.
//
//   rollbook_kill_saver PATH FIRST [copy | history]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.hpp"
#include "app/front_end.hpp"
#include "platform/file_store.hpp"
#include "save_generation.hpp"

int main(int argc, char** argv) {
  using namespace rollbook;
  const bool copy = argc == 4 && std::string(argv[3]) == "copy";
  const bool history = argc == 4 && std::string(argv[3]) == "history";
  if (argc != 3 && !copy && !history) {
    std::fprintf(stderr, "usage: rollbook_kill_saver PATH FIRST [copy | history]\n");
    return 2;
  }
  FileStore file(argv[1]);
  file.sweep_temporaries();
  FileStore recovery(std::filesystem::path(argv[1]).parent_path() / "Unsaved.sav");
  if (copy) recovery.sweep_temporaries();
  FileStore kept(std::filesystem::path(argv[1]).parent_path() / "History.txt");
  kept.sweep_temporaries();
  headless::SteppedClock clock;
  headless::ScriptedRandom random;
  headless::ScriptedPrompt prompt;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  Game game(Services{.prompt = prompt,
                     .save = file,
                     .random = random,
                     .banner = banner,
                     .announcer = announcer,
                     .display_w = 720,
                     .display_h = 960,
                     .recovery = copy ? &recovery : nullptr,
                     .settings = nullptr,
                     .clock = &clock,
                     .history = history ? &kept : nullptr},
            rollbook_rooms());
  // The start is over: from here on every moment is a save's.
  std::fputc('r', stdout);
  std::fflush(stdout);
  // Never outlives a parent that failed to kill it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (long k = std::atol(argv[2]); std::chrono::steady_clock::now() < end; ++k) {
    if (history) {
      game.result(generation::history_line(k));
      GameFace(game).frame(Pointer{});
      clock.step(1000);
      GameFace(game).frame(Pointer{});  // a second of quiet: History.txt is written
      continue;
    }
    generation::set(game, k);
    if (copy) {
      GameFace(game).frame(Pointer{});  // unsaved: the copy is written
      clock.step(1000);
    }
    GameFace(game).frame(generation::save_press());
    GameFace(game).frame(Pointer{});
    if (copy) {
      clock.step(1000);
      GameFace(game).frame(Pointer{});  // nothing unsaved: the copy goes
    }
  }
  return 3;
}
