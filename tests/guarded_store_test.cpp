// The guard over Save.sav when the inner store's read fails: a file that is
// there but cannot be read is neither replaced nor removed, and a removal
// it refuses is said, never reported as done.
#include "savefile/guarded_store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/app.hpp"
#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/save_guard.hpp"
#include "savefile/store_messages.hpp"
#include "support/presses.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::MemoryStore;
using presses::undo;

TEST(GuardedStore, AFileThatCannotBeReadIsNeitherReplacedNorRemoved) {
  MemoryStore inner;
  inner.bytes = "[Save1]\nstrength=14\n";
  inner.unreadable = "input/output error";
  GuardedStore guard(inner);
  EXPECT_EQ(guard.read(), std::nullopt);
  EXPECT_TRUE(guard.kept());
  EXPECT_EQ(guard.read_error(), "input/output error");
  EXPECT_FALSE(guard.replace("[Save1]\nstrength=10\n"));
  EXPECT_EQ(guard.failure(), StoreFailure::unread);
  EXPECT_FALSE(guard.erase());
  EXPECT_EQ(guard.failure(), StoreFailure::unread);
  guard.remove();
  EXPECT_EQ(inner.writes, 0);
  EXPECT_EQ(inner.bytes, "[Save1]\nstrength=14\n");
  // The player's explicit choice, and only that, lets a write through.
  guard.allow_overwrite();
  EXPECT_TRUE(guard.replace("[Save1]\nstrength=10\n"));
  EXPECT_FALSE(guard.kept());
}

TEST(GuardedStore, ARemovalLooksAtTheFileAsItIsNow) {
  // The last read found no file; an unreadable one appeared since.
  MemoryStore inner;
  GuardedStore guard(inner);
  EXPECT_EQ(guard.read(), std::nullopt);
  EXPECT_FALSE(guard.kept());
  inner.bytes = "[Save1]\nprofilename1=\"Mira\"\n";
  inner.unreadable = "permission denied";
  EXPECT_FALSE(guard.erase());
  EXPECT_EQ(guard.failure(), StoreFailure::unread);
  EXPECT_TRUE(inner.bytes);
  // Readable: removed.
  inner.unreadable.clear();
  MemoryStore plain;
  plain.bytes = "x";
  GuardedStore open(plain);
  EXPECT_TRUE(open.erase());
  EXPECT_FALSE(plain.bytes);
}

TEST(GuardedStore, AFileThatReadsAgainStaysKeptUntilItIsLoaded) {
  MemoryStore inner;
  inner.bytes = "[Save1]\nstrength=14\n";
  inner.unreadable = "permission denied";
  GuardedStore guard(inner);
  guard.read();
  inner.unreadable.clear();
  EXPECT_EQ(guard.read(), inner.bytes);
  EXPECT_TRUE(guard.kept());
  EXPECT_TRUE(guard.readable_now());
  EXPECT_FALSE(guard.replace("[Save1]\nstrength=10\n"));
  EXPECT_FALSE(guard.erase());
  EXPECT_EQ(inner.bytes, "[Save1]\nstrength=14\n");
  guard.seen();
  EXPECT_TRUE(guard.replace("[Save1]\nstrength=10\n"));
  // A file that is gone holds nothing to lose.
  inner.unreadable = "permission denied";
  guard.read();
  inner.bytes.reset();
  inner.unreadable.clear();
  guard.read();
  EXPECT_FALSE(guard.kept());
}

TEST(GuardedStore, AnUndoOfAnImportIntoNoFileKeepsAnUnreadableFileThatAppearedSince) {
  Harness h;  // no Save.sav
  ProfileGuard& guard = *profile_guard(h.game());
  ASSERT_TRUE(guard.import_save(h.game(), "[Save]\nprofile=1\n[Save1]\nstrength=3\n", "a.sav"));
  h.frames(1);
  ASSERT_TRUE(h.game().can_undo());
  // Another file in its place, that cannot be read.
  h.store.bytes = "[Save1]\nprofilename1=\"Mira\"\n";
  h.store.unreadable = "permission denied";
  ASSERT_TRUE(undo(h));
  EXPECT_EQ(h.store.bytes, "[Save1]\nprofilename1=\"Mira\"\n") << "deleted";
  EXPECT_EQ(h.game().notice().text,
            store_failure_text("Not undone", StoreFailure::unread, StorePlace::disk));
  EXPECT_TRUE(h.game().notice().is_error);
  EXPECT_TRUE(h.game().unsaved()) << "the values are back on screen, not in the file";
}

// Services over a store of the test's choosing, for games built here.
struct Over {
  explicit Over(ByteStore& store)
      : services{.prompt = prompt,
                 .save = store,
                 .random = random,
                 .banner = banner,
                 .announcer = announcer} {}
  headless::ScriptedPrompt prompt;
  headless::ScriptedRandom random;
  headless::RecordingBanner banner;
  headless::RecordingAnnouncer announcer;
  Services services;
};

// The game's table puts the guard in front of the services' store before
// start-up's first read: a file that start-up could not read is kept, and
// every use of the game reaches the file through the guard.
TEST(SaveGuard, StandsBeforeStartUpsFirstRead) {
  MemoryStore inner;
  inner.bytes = "[Save1]\nstrength=14\n";
  inner.unreadable = "permission denied";
  Over over(inner);
  const auto game = make_game(over.services);
  SaveGuard* guard = game->find<SaveGuard>();
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(&save_guard(*game), &guard->store());
  EXPECT_EQ(&game->save_store(), static_cast<ByteStore*>(&guard->store()));
  EXPECT_TRUE(guard->store().kept());
  EXPECT_EQ(guard->store().why_unread(), "permission denied");
  inner.unreadable.clear();
  EXPECT_FALSE(game->save_store().replace("[Save1]\nstrength=3\n"));
  EXPECT_EQ(inner.writes, 0);
}

// A game built from a table without the guard (the engine's own tests) gets
// it at the first ask, and from then on every use goes through it.
TEST(SaveGuard, ATableWithoutItGetsItAtTheFirstAsk) {
  MemoryStore inner;
  inner.bytes = "[Save1]\nstrength=14\n";
  inner.unreadable = "input/output error";
  Over over(inner);
  constexpr GameRooms bare{.add_whole_run_components = [](Game&) {},
                           .populate_room = [](Game&, Room) {},
                           .draw_room_art = [](ArtPen&, Room) {}};
  Game game(over.services, bare);
  EXPECT_EQ(game.find<SaveGuard>(), nullptr);
  EXPECT_EQ(&game.save_store(), &inner);
  GuardedStore& guard = save_guard(game);
  EXPECT_EQ(&save_guard(game), &guard) << "one guard, not one an ask";
  EXPECT_EQ(&game.save_store(), static_cast<ByteStore*>(&guard));
  EXPECT_EQ(game.save_store().read(), std::nullopt);
  EXPECT_TRUE(guard.kept());
  EXPECT_FALSE(game.save_store().replace("[Save1]\nstrength=3\n"));
  EXPECT_EQ(inner.writes, 0);
}

}  // namespace
}  // namespace rollbook
