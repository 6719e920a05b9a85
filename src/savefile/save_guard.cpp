/*
 * Wraps the game's store in a guard and puts that in its place.
 */
#include "savefile/save_guard.hpp"

#include "shell/game.hpp"

namespace rollbook {

void SaveGuard::create(Game& g) { g.use_save_store(store_); }

GuardedStore& add_save_guard(Game& g) {
  SaveGuard& guard = g.add<SaveGuard>(g.save_store());
  // Without this, save_guard() would add another guard at each call.
  g.parts().save_guard = &guard;
  return guard.store();
}

GuardedStore& save_guard(Game& g) {
  if (SaveGuard* guard = g.parts().save_guard) return guard->store();
  return add_save_guard(g);
}

}  // namespace rollbook
