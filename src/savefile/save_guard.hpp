// The guard of Save.sav as a whole-run component: whoever builds the game
// adds it first, so every read and write of the file, start-up's included,
// goes through it, and it lives as long as the game. The engine sees only a
// ByteStore; the rooms reach the guard's own calls (kept, seen, erase, ...)
// through save_guard().
#pragma once

#include "savefile/guarded_store.hpp"
#include "shell/component.hpp"

namespace rollbook {

class Game;

class SaveGuard : public Component {
 public:
  explicit SaveGuard(ByteStore& inner) : store_(inner) { set_whole_run(); }
  // Puts the guard in front of the services' store for every use from now on.
  void create(Game& g) override;
  GuardedStore& store() { return store_; }

 private:
  GuardedStore store_;
};

// Adds the guard over the game's store: the first of the whole-run components.
GuardedStore& add_save_guard(Game& g);

// The guard of this game's Save.sav. A game whose table did not add it first
// (the engine's own tests) gets it at this first ask, and every use from
// then on is guarded.
GuardedStore& save_guard(Game& g);

}  // namespace rollbook
