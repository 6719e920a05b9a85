// The engine links with nothing above it: a game of one empty screen, built
// from a table of its own, runs frames and goes idle.
#include <cstdio>

#include "platform/nowhere_store.hpp"
#include "shell/game.hpp"

namespace {

using namespace rollbook;

struct NoPrompt : Prompt {
  std::string ask(std::string_view, std::string_view initial) override {
    return std::string(initial);
  }
};
struct FixedRandom : Random {
  void seed_from_clock() override {}
  int range(int lo, int) override { return lo; }
};
struct NoBanner : BannerService {
  void init(std::string_view) override {}
  void set_test_ads(bool, std::string_view) override {}
  void add(int, std::string_view) override {}
  double width() override { return 0; }
  double height() override { return 0; }
  void move(double, double) override {}
};
struct Silent : Announcer {
  void announce(std::string_view) override {}
};

int populated = 0;

}  // namespace

// The engine alone has no app, so no front end's face: this stands in for
// one, with the three calls the check makes.
namespace rollbook {
class GameFace {
 public:
  static void frame(Game& g, const Pointer& p) { g.frame(p); }
  static bool idle(const Game& g) { return g.idle(); }
  static const Canvas& canvas(const Game& g) { return g.canvas(); }
};
}  // namespace rollbook

namespace {

using namespace rollbook;

constexpr GameRooms one_screen{
    .add_whole_run_components = [](Game& g) { g.goto_room(Room::room_dice); },
    .populate_room = [](Game&, Room) { ++populated; },
    .draw_room_art =
        [](ArtPen& pen, Room) {
          pen.fill({0, 0, 9, 9}, 0xFF0000u);
        },
};

}  // namespace

int main() {
  NoPrompt prompt;
  NowhereStore store;
  FixedRandom random;
  NoBanner banner;
  Silent announcer;
  Game game(Services{.prompt = prompt,
                     .save = store,
                     .random = random,
                     .banner = banner,
                     .announcer = announcer},
            one_screen);
  GameFace::frame(game, Pointer{});
  const Canvas& canvas = GameFace::canvas(game);
  const bool ok = game.room() == Room::room_dice && populated == 1 && GameFace::idle(game) &&
                  canvas.at(0, 0) == 0xFF0000u && canvas.at(20, 20) == 0;
  std::puts(ok ? "engine alone: ok" : "engine alone: FAILED");
  return ok ? 0 : 1;
}
