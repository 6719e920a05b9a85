// The kept parse of Save.sav: used while the stored file is unchanged, read
// afresh once it is not (a file swapped by hand), dropped by our own writes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "front/headless/headless.hpp"
#include "platform/file_store.hpp"
#include "savefile/save_cache.hpp"
#include "savefile/save_store.hpp"
#include "shell/tab_bar.hpp"
#include "support/fake_store.hpp"

namespace rollbook {
namespace {

namespace fs = std::filesystem;

// A store whose stamp is what the test says, and which counts its reads:
// a stamp that stays while the bytes change shows who trusts it.
fakes::FakeStore stamped(const std::string& bytes) {
  fakes::FakeStore store;
  store.bytes = bytes;
  store.stamp_text = "one";
  return store;
}

double strength_in(ByteStore& store) {
  return SaveStore(store).read_number("Save1", "strength", -1);
}

class SaveCache : public ::testing::Test {
 protected:
  SaveCache() { forget_parsed_save(); }
  ~SaveCache() override { forget_parsed_save(); }
};

TEST_F(SaveCache, AnUnchangedStampReadsTheFileOnce) {
  fakes::FakeStore store = stamped("[Save1]\nstrength=12\n");
  EXPECT_EQ(strength_in(store), 12);
  EXPECT_EQ(strength_in(store), 12);
  EXPECT_EQ(SaveStore(store).found(), true);
  EXPECT_EQ(store.reads, 1);
}

TEST_F(SaveCache, ANewStampReadsAfresh) {
  fakes::FakeStore store = stamped("[Save1]\nstrength=12\n");
  EXPECT_EQ(strength_in(store), 12);
  store.bytes = "[Save1]\nstrength=7\n";
  store.stamp_text = "two";
  EXPECT_EQ(strength_in(store), 7);
  store.bytes.reset();  // the file deleted
  store.stamp_text = "none";
  EXPECT_EQ(strength_in(store), -1);
  EXPECT_FALSE(SaveStore(store).found());
  EXPECT_EQ(store.reads, 3);
}

// Even where the stamp would not move, our own write drops the kept parse.
TEST_F(SaveCache, OurOwnWriteDropsIt) {
  fakes::FakeStore store = stamped("[Save1]\nstrength=12\n");
  {
    SaveStore s(store);
    s.write_number("Save1", "strength", 15);
    EXPECT_TRUE(s.close());
  }
  EXPECT_EQ(strength_in(store), 15);
  EXPECT_EQ(store.reads, 2);
  // A store opened only to read and closed writes nothing and keeps it.
  { SaveStore(store).close(); }
  EXPECT_EQ(strength_in(store), 15);
  EXPECT_EQ(store.reads, 2);
}

// A write that changes nothing writes no file, and a failed write keeps the
// old bytes: either way what is read next is what is stored.
TEST_F(SaveCache, AFailedWriteReadsTheOldBytesAgain) {
  fakes::FakeStore store = stamped("[Save1]\nstrength=12\n");
  store.fail = StoreFailure::full;
  {
    SaveStore s(store);
    s.write_number("Save1", "strength", 15);
    EXPECT_EQ(s.read_number("Save1", "strength", 0), 15);
    EXPECT_FALSE(s.close());
  }
  EXPECT_EQ(strength_in(store), 12);
}

// One store's write is never seen through another's open parse: a store
// opened before the write keeps reading what it opened.
TEST_F(SaveCache, AnOpenStoreKeepsItsOwnView) {
  fakes::FakeStore store = stamped("[Save1]\nstrength=12\n");
  SaveStore reader(store);
  {
    SaveStore writer(store);
    writer.write_number("Save1", "strength", 3);
  }
  EXPECT_EQ(reader.read_number("Save1", "strength", 0), 12);
  EXPECT_EQ(strength_in(store), 3);
}

// Without a stamp (local storage, the harness's memory) the bytes decide.
TEST_F(SaveCache, WithoutAStampTheBytesDecide) {
  headless::MemoryStore store;
  store.bytes = "[Save1]\nstrength=12\n";
  EXPECT_EQ(strength_in(store), 12);
  store.bytes = "[Save1]\nstrength=13\n";
  EXPECT_EQ(strength_in(store), 13);
  store.bytes.reset();
  EXPECT_EQ(strength_in(store), -1);
}

// A file on disk swapped by hand between two opens, each way a hand can:
// another file renamed over it, the same file rewritten longer, or rewritten
// to the same length with a later time.
class SaveCacheOnDisk : public SaveCache {
 protected:
  SaveCacheOnDisk() {
    dir = fs::temp_directory_path() /
          ("rollbook_save_cache_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  ~SaveCacheOnDisk() override { fs::remove_all(dir); }
  void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }
  fs::path dir;
};

TEST_F(SaveCacheOnDisk, AFileSwappedByHandIsReadAfresh) {
  const fs::path save = dir / "Save.sav";
  FileStore store(save);
  put(save, "[Save1]\nstrength=12\n");
  EXPECT_EQ(strength_in(store), 12);

  put(dir / "other", "[Save1]\nstrength=13\n");
  fs::rename(dir / "other", save);  // a new inode
  EXPECT_EQ(strength_in(store), 13);

  put(save, "[Save1]\nstrength=140\n");  // in place, longer
  EXPECT_EQ(strength_in(store), 140);

  const auto before = fs::last_write_time(save);
  put(save, "[Save1]\nstrength=150\n");  // in place, the same length
  fs::last_write_time(save, before + std::chrono::seconds(2));
  EXPECT_EQ(strength_in(store), 150);

  fs::remove(save);
  EXPECT_EQ(strength_in(store), -1);
  put(save, "[Save1]\nstrength=9\n");
  EXPECT_EQ(strength_in(store), 9);
}

TEST_F(SaveCacheOnDisk, TheStampNamesTheFile) {
  FileStore a(dir / "a.sav"), b(dir / "b.sav");
  put(a.path(), "[Save1]\nstrength=1\n");
  put(b.path(), "[Save1]\nstrength=2\n");
  EXPECT_NE(a.stamp(), b.stamp());
  EXPECT_EQ(strength_in(a), 1);
  EXPECT_EQ(strength_in(b), 2);
  EXPECT_EQ(a.stamp(), a.stamp());
}

// The game: a profile switch after the file changed under it reads the new file.
TEST_F(SaveCache, AProfileSwitchReadsAFileChangedSinceStartUp) {
  headless::Harness h(std::string("[Save]\nprofile=1\n[Save2]\nstrength=14\n"));
  h.store.bytes = "[Save]\nprofile=1\n[Save2]\nstrength=17\n";
  h.press(tab_profile.rect.cx(), tab_profile.rect.cy());
  EXPECT_EQ(h.state().profile, 2);
  EXPECT_EQ(h.state().strength, 17);
}

}  // namespace
}  // namespace rollbook
