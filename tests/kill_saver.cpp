// The child of the kill test: starts as the desktop app does (the sweep of
// what killed saves left, then the game's start-up), says so with one byte
// on its standard output, then saves generation after generation of
// profile 1 into a real Save.sav until it is killed.
//
//   rollbook_kill_saver PATH FIRST
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.hpp"
#include "platform/file_store.hpp"
#include "save_generation.hpp"

int main(int argc, char** argv) {
  using namespace rollbook;
  if (argc != 3) {
    std::fprintf(stderr, "usage: rollbook_kill_saver PATH FIRST\n");
    return 2;
  }
  FileStore file(argv[1]);
  file.sweep_temporaries();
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
                     .display_h = 960},
            rollbook_rooms());
  // The start is over: from here on every moment is a save's.
  std::fputc('r', stdout);
  std::fflush(stdout);
  // Never outlives a parent that failed to kill it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (long k = std::atol(argv[2]); std::chrono::steady_clock::now() < end; ++k) {
    generation::set(game, k);
    game.frame(generation::save_press());
    game.frame(Pointer{});
  }
  return 3;
}
