// The History outlives the run: its last entries are written to the kept
// History (batched: one write after a burst), read back by the next start,
// and "Clear history" asks first and offers Undo. The kept file is our own
// format, read soundly whatever bytes it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "savefile/history_file.hpp"
#include "savefile/history_keeper.hpp"

namespace rollbook {
namespace {

using headless::Harness;

std::vector<std::string> lines_of(const History& h) {
  std::vector<std::string> out;
  for (const HistoryEntry& e : h.entries()) out.push_back(e.line);
  return out;
}

// A typed roll with its dice scripted, and the frame after it.
void roll(Harness& h, int die, int plus) {
  h.random.push({die});
  ASSERT_EQ(h.face().typed_roll("1d20+" + std::to_string(plus)), "");
  h.frames(1);
}

// The next start on the same kept bytes.
Harness again(const Harness& h) {
  return Harness(std::nullopt, std::nullopt, std::nullopt, h.history.bytes);
}

TEST(HistoryKept, ABurstIsOneWriteAfterASecondOfQuietAndTheNextStartShowsItAll) {
  Harness h;
  h.frames(1);
  const int before = h.history.writes;
  roll(h, 12, 5);
  h.clock.step(400);
  roll(h, 3, 1);
  h.frames(1);
  EXPECT_EQ(h.history.writes, before) << "written within the burst";
  // The game asks to be woken for the write: a second after the last roll.
  EXPECT_EQ(h.face().wake_at_ms(), h.clock.now + history_quiet_ms);
  h.wait_ms(history_quiet_ms);
  EXPECT_EQ(h.history.writes, before + 1);
  h.wait_ms(history_quiet_ms);
  EXPECT_EQ(h.history.writes, before + 1) << "nothing new, nothing written";

  Harness next = again(h);
  ASSERT_EQ(next.game().history().entries().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const HistoryEntry& had = h.game().history().entries()[i];
    const HistoryEntry& got = next.game().history().entries()[i];
    EXPECT_EQ(got.line, had.line);
    EXPECT_EQ(got.unix_ms, had.unix_ms);
    EXPECT_EQ(got.mark, had.mark);
    EXPECT_EQ(got.who, had.who);
  }
  // Shared as it was, with its own time.
  EXPECT_EQ(next.face().share(1), h.face().share(1));
}

TEST(HistoryKept, AStreamOfRollsWaitsNoLongerThanItsLongestWait) {
  Harness h;
  h.frames(1);
  const int before = h.history.writes;
  for (std::int64_t t = 0; t < history_wait_ms; t += history_quiet_ms / 2) {
    roll(h, 7, 0);
    h.wait_ms(history_quiet_ms / 2);
  }
  EXPECT_EQ(h.history.writes, before + 1);
}

TEST(HistoryKept, KeepNowWritesAtOnce) {
  Harness h;
  roll(h, 20, 2);
  h.face().keep_now();
  ASSERT_TRUE(h.history.bytes);
  EXPECT_EQ(lines_of(again(h).game().history()), lines_of(h.game().history()));
}

TEST(HistoryKept, TheLastHundredAreKeptAtAHundredAndAtAHundredAndOne) {
  for (const int made : {100, 101}) {
    Harness h;
    for (int i = 0; i < made; ++i) h.game().history().add("roll " + std::to_string(i), {}, i);
    h.face().keep_now();
    const std::vector<HistoryEntry> kept = decode_history(h.history.bytes.value_or(""));
    ASSERT_EQ(kept.size(), History::capacity) << made;
    EXPECT_EQ(kept.front().line, "roll " + std::to_string(made - 1)) << made;
    EXPECT_EQ(kept.back().line, "roll " + std::to_string(made - 100)) << made;
  }
  // A file with more than a hundred entries (written by hand) gives the first hundred.
  std::string bytes = "Rollbook History 1\n";
  for (int i = 0; i < 101; ++i)
    bytes += std::to_string(i) + "\t\t\tline " + std::to_string(i) + "\n";
  const std::vector<HistoryEntry> read = decode_history(bytes);
  ASSERT_EQ(read.size(), History::capacity);
  EXPECT_EQ(read.back().line, "line 99");
}

TEST(HistoryKept, FieldsRoundTripWithTheirOddCharactersAndLongOnesAreCutBetweenCharacters) {
  const std::string odd = "a\tb\\n\nc\r\\";
  std::string long_line;
  while (long_line.size() < kept_line_bytes + 10) long_line += "\xC3\xA9";  // é
  const std::vector<HistoryEntry> in = {
      {odd, 1798231260000, "natural 20", "Kestrel\tthe\\Bold"},
      {long_line, 5, "", std::string(kept_who_bytes + 50, 'w')},
  };
  const std::vector<HistoryEntry> out = decode_history(encode_history(in));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].line, odd);
  EXPECT_EQ(out[0].unix_ms, 1798231260000);
  EXPECT_EQ(out[0].mark, "natural 20");
  EXPECT_EQ(out[0].who, "Kestrel\tthe\\Bold");
  // é is two bytes: a cut at an odd bound falls between two of them.
  EXPECT_EQ(out[1].line, long_line.substr(0, kept_line_bytes));
  EXPECT_EQ(out[1].who.size(), kept_who_bytes);
}

struct BadFile {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // what is read of it
};

TEST(HistoryKept, AnyBytesReadSoundlyBadLinesDroppedTheOthersKept) {
  const std::string head = "Rollbook History 1\n";
  std::string huge = head + "1\t\t\tfirst\n";
  while (huge.size() <= max_history_bytes) huge += "2\t\t\t" + std::string(1000, 'x') + "\n";
  const std::vector<BadFile> cases = {
      {"empty", "", {}},
      {"no first line", "1\t\t\tline\n", {}},
      {"another first line", "Rollbook History 2\n1\t\t\tline\n", {}},
      {"the first line alone", head, {}},
      {"binary", std::string("\0\xff\x01\t\n\t", 6), {}},
      {"a line too few fields", head + "1\t\tline\n2\t\t\tgood\n", {"good"}},
      {"a time not a number", head + "x1\t\t\tbad\n-5\t\t\tbad\n3\t\t\tgood\n", {"good"}},
      {"a time past any clock", head + "99999999999999999999\t\t\tbad\n3\t\t\tgood\n", {"good"}},
      {"a bad escape", head + "1\t\t\tbad \\q\n1\t\t\tbad end\\\n2\t\t\tgood\n", {"good"}},
      {"an empty line", head + "1\t\t\t\n\n2\t\t\tgood\n", {"good"}},
      {"a tab in the line", head + "1\tm\tw\ta\tb\n", {"a\tb"}},
      {"no last newline", head + "1\t\t\tlast", {"last"}},
      {"carriage returns", head + "1\t\t\tcr\r\n", {"cr"}},
      {"a NUL in the line", head + std::string("1\t\t\ta\0b\n", 8), {std::string("a\0b", 3)}},
  };
  for (const BadFile& c : cases) {
    std::vector<std::string> got;
    for (const HistoryEntry& e : decode_history(c.bytes)) got.push_back(e.line);
    EXPECT_EQ(got, c.lines) << c.what;
    // A start on it shows what was read, and runs on.
    Harness h(std::nullopt, std::nullopt, std::nullopt, c.bytes);
    h.frames(2);
    EXPECT_EQ(lines_of(h.game().history()), c.lines) << c.what;
  }
  // Past the bound nothing more is read, and the cut line is no entry.
  const std::vector<HistoryEntry> big = decode_history(huge);
  ASSERT_FALSE(big.empty());
  EXPECT_EQ(big.front().line, "first");
  EXPECT_LE(big.size(), History::capacity);
}

TEST(HistoryKept, AStoreThatCannotBeReadOrWrittenLosesNothingShown) {
  Harness h(std::nullopt, std::nullopt, std::nullopt,
            std::string("Rollbook History 1\n1\t\t\tx\n"));
  ASSERT_EQ(h.game().history().entries().size(), 1u);
  h.history.fail = StoreFailure::full;
  roll(h, 9, 0);
  h.face().keep_now();
  EXPECT_EQ(h.game().history().entries().size(), 2u);
  EXPECT_NE(h.face().notice().text.find("History not kept"), std::string::npos)
      << h.face().notice().text;
  EXPECT_TRUE(h.face().notice().is_error);

  // While another tab has the app, its History stays as that tab keeps it,
  // unsaid here: the page says the app is elsewhere.
  Harness other(std::nullopt, std::nullopt, std::nullopt, h.history.bytes);
  other.history.fail = StoreFailure::elsewhere;
  roll(other, 9, 0);
  other.face().keep_now();
  EXPECT_EQ(other.history.bytes, h.history.bytes);
  EXPECT_TRUE(other.face().notice().text.empty()) << other.face().notice().text;
}

// The question, as the front ends show it, and its answer.
void answer(Harness& h, const std::string& choice) {
  const Notice& n = h.face().notice();
  for (std::size_t i = 0; i < n.choices.size(); ++i)
    if (n.choices[i] == choice) {
      ASSERT_TRUE(h.face().choose(i));
      h.frames(1);
      return;
    }
  FAIL() << "no " << choice << " in: " << n.text;
}

class ClearHistory : public testing::Test {
 protected:
  void SetUp() override {
    roll(h, 11, 2);
    roll(h, 4, 0);
    h.face().keep_now();
    had = lines_of(h.game().history());
    h.face().clear_history();
    h.frames(1);
  }
  std::vector<std::string> kept() const {
    std::vector<std::string> out;
    for (const HistoryEntry& e : decode_history(h.history.bytes.value_or("")))
      out.push_back(e.line);
    return out;
  }
  Harness h;
  std::vector<std::string> had;
};

TEST_F(ClearHistory, AsksFirstAndKeepKeepsEverything) {
  EXPECT_EQ(h.face().notice().text, "Clear the History and its 2 results?");
  EXPECT_EQ(h.face().notice().choices, (std::vector<std::string>{"Clear", "Keep"}));
  EXPECT_EQ(lines_of(h.game().history()), had) << "cleared before the answer";
  answer(h, "Keep");
  h.face().keep_now();
  EXPECT_EQ(lines_of(h.game().history()), had);
  EXPECT_EQ(kept(), had);
  EXPECT_FALSE(h.face().notice().offers_undo);
}

TEST_F(ClearHistory, ClearEmptiesItAndTheKeptFileAndUndoBringsBothBack) {
  answer(h, "Clear");
  EXPECT_TRUE(h.game().history().entries().empty());
  EXPECT_EQ(h.face().notice().text, "History cleared");
  ASSERT_TRUE(h.face().notice().offers_undo);
  h.wait_ms(history_quiet_ms);
  EXPECT_TRUE(kept().empty());
  EXPECT_TRUE(again(h).game().history().entries().empty()) << "a start after the clear";

  // A roll made before the Undo stays the newest.
  roll(h, 20, 0);
  const std::string newest = h.game().history().entries().front().line;
  ASSERT_TRUE(h.face().undo());
  h.frames(1);
  std::vector<std::string> back = {newest};
  back.insert(back.end(), had.begin(), had.end());
  EXPECT_EQ(lines_of(h.game().history()), back);
  h.wait_ms(history_quiet_ms);
  EXPECT_EQ(kept(), back);
  EXPECT_EQ(lines_of(again(h).game().history()), back);
}

TEST(ClearHistoryEmpty, AnEmptyHistoryAsksNothing) {
  Harness h;
  h.face().clear_history();
  EXPECT_TRUE(h.face().notice().choices.empty());
}

}  // namespace
}  // namespace rollbook
