// The guard over Save.sav when the inner store's read fails: a file that is
// there but cannot be read is neither replaced nor removed, and a removal
// it refuses is said, never reported as done.
#include "platform/guarded_store.hpp"

#include <gtest/gtest.h>

#include <string>

#include "front/headless/headless.hpp"
#include "profiles/profile_guard.hpp"
#include "savefile/store_messages.hpp"

namespace rollbook {
namespace {

using headless::Harness;
using headless::MemoryStore;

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
  ASSERT_TRUE(h.game().undo());
  h.frames(1);
  EXPECT_EQ(h.store.bytes, "[Save1]\nprofilename1=\"Mira\"\n") << "deleted";
  EXPECT_EQ(h.game().notice().text,
            store_failure_text("Not undone", StoreFailure::unread, StorePlace::disk));
  EXPECT_TRUE(h.game().notice().is_error);
  EXPECT_TRUE(h.game().unsaved()) << "the values are back on screen, not in the file";
}

}  // namespace
}  // namespace rollbook
