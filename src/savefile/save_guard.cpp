/*
 * Routes the game's saves through one guarded store, held by a component that is added on demand
 * when absent.
 */
#include "savefile/save_guard.hpp"

#include "shell/game.hpp"

namespace rollbook {

void SaveGuard::create(Game& g) { g.use_save_store(store_); }

GuardedStore& add_save_guard(Game& g) { return g.add<SaveGuard>(g.save_store()).store(); }

GuardedStore& save_guard(Game& g) {
  if (SaveGuard* guard = g.find<SaveGuard>()) return guard->store();
  return add_save_guard(g);
}

}  // namespace rollbook
