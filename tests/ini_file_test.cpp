// The INI dialect of Save.sav: quoting, numbers, the reader's tolerance and
// the load-save-load property on hand-picked inputs (the fuzz target does the rest).
#include "savefile/ini_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace rollbook {
namespace {

// Every value of every section, in file order, for comparing two loads.
std::vector<std::string> dump(const IniFile& f) {
  // Only keys and their values are listed. Comments, repeated keys and other unread lines do not
  // show up here, so two loads that differ only in those compare as equal. Tests that care about
  // such lines compare bytes or ask unread_lines.
  std::vector<std::string> out;
  for (const auto& s : f.section_names()) {
    out.push_back("[" + s + "]");
    // A listed key that then reads as nothing would show as k=? instead of stopping the dump.
    for (const auto& k : f.key_names(s)) out.push_back(k + "=" + f.text(s, k).value_or("?"));
  }
  return out;
}

// load -> save -> load keeps every value; a second save gives the same bytes.
void expect_stable(std::string_view bytes) {
  // The input itself need not equal the first save: a UTF-16 file, for one, is read into UTF-8. So
  // the values are compared between the first and second load, and the bytes between the first and
  // second save.
  const IniFile a = IniFile::parse(bytes);
  const std::string once = a.serialise();
  const IniFile b = IniFile::parse(once);
  EXPECT_EQ(dump(a), dump(b));
  EXPECT_EQ(b.serialise(), once);
}

// Each text would harm the file if written raw: "\n[Save2]\nstrength=99" would open a section of
// its own, a final backslash could swallow the closing quote, and blanks at the ends would be
// trimmed. "10" and "nan" look like numbers but must come back as text. These are C strings, so
// none can hold a zero byte; EveryByteSurvives covers that one.
const char* const awkward_texts[] = {
    "",
    "  blanks at both ends\t ",
    "say \"hi\"",
    "back\\slash\\",
    "two\nlines",
    "cr\r\nlf",
    "\n[Save2]\nstrength=99",
    "a=b",
    "; not a comment",
    "# not a comment",
    "[not a section]",
    "<<<END_OF_TEXT",
    "END_OF_TEXT",
    "Ærøskøbing ✓ 龍",
    "\x01\x1f\x7f",
    "\"",
    "\\",
    "trailing backslash \\",
    "10",
    "nan",
};

class TextRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(TextRoundTrip, ReadsBackAndAddsNothing) {
  const std::string value = GetParam();
  IniFile f;
  f.set_text("Save1", "profilename1", value);
  // A second key after the text shows whether the text spilled over its own line: it would then
  // swallow this key or add others, which the exact lists of sections and keys below would catch.
  f.set_number("Save1", "strength", 12);
  const IniFile g = IniFile::parse(f.serialise());
  EXPECT_EQ(g.text("Save1", "profilename1"), value);
  EXPECT_EQ(g.number("Save1", "strength"), 12);
  EXPECT_EQ(g.section_names(), std::vector<std::string>{"Save1"});
  EXPECT_EQ(g.key_names("Save1"), (std::vector<std::string>{"profilename1", "strength"}));
  expect_stable(f.serialise());
}

// With no name generator the cases are numbered by their place in the array, so a text put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Awkward, TextRoundTrip, ::testing::ValuesIn(awkward_texts));

TEST(IniText, EveryByteSurvives) {
  std::string all;
  // The counter is an int because a char cannot reach 256, and the loop would not end.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  IniFile f;
  f.set_text("S", "k", all);
  const std::string bytes = f.serialise();
  EXPECT_EQ(IniFile::parse(bytes).text("S", "k"), all);
  // The text holds a raw "\n" of its own, so a count of two proves that it was escaped and the
  // value stayed on one line.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2) << "one header line, one key line";
}

TEST(IniNumber, ShortestForm) {
  // The text is the exact spelling expected. Minus zero loses its sign, 1e16 is still written out
  // in its 17 digits, and 1e308 takes an exponent instead of 309 digits.
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},          {-0.0, "0"},    {1, "1"},     {-99, "-99"},
      {10, "10"},        {0.5, "0.5"},   {0.1, "0.1"}, {1e16, "10000000000000000"},
      {1e308, "1e+308"}, {-2.5, "-2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortest_number(c.v), c.text) << c.v;
}

TEST(IniNumber, ReadsBackExactly) {
  // Values at the edges of a double: 5e-324 is the smallest above zero, and 9007199254740993 is
  // 2^53 + 1, which a double cannot hold, so the literal is already rounded to ...992 before it is
  // stored. The comparison below is exact, without a tolerance, so a single lost digit fails.
  const double values[] = {0,
                           1,
                           -1,
                           99,
                           -99,
                           1.0 / 3,
                           0.1,
                           1e308,
                           -1e308,
                           5e-324,
                           9007199254740993.0,
                           123456789012345678.0,
                           std::numeric_limits<double>::max(),
                           2.5e-7};
  for (const double v : values) {
    IniFile f;
    f.set_number("S", "k", v);
    const std::string bytes = f.serialise();
    // The only quotes in this file could come from the value, as the names S and k need none.
    EXPECT_EQ(bytes.find('"'), std::string::npos) << "numbers go bare: " << bytes;
    EXPECT_EQ(IniFile::parse(bytes).number("S", "k"), v) << bytes;
  }
}

TEST(IniNumber, NotFiniteIsNoNumber) {
  for (const double v : {std::nan(""), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
    IniFile f;
    f.set_number("S", "k", v);
    // Only the reading is pinned, not what is written for such a value. NaN does not equal even
    // itself, so "no number" is the one result that can be compared for all three.
    EXPECT_EQ(IniFile::parse(f.serialise()).number("S", "k"), std::nullopt);
    expect_stable(f.serialise());
  }
}

// What other tools and hand edits put in a file, and what we make of it.
struct Tolerance {
  // It becomes the test's name, so it must be unique in the table and hold only letters, digits
  // and underscores.
  const char* name;
  // A std::string, not a C string, because the UTF-16 cases contain zero bytes.
  std::string bytes;
  const char* section;
  const char* key;
  std::optional<std::string> text;  // nullopt: no such key
  // nullopt covers both a key that is absent and a value that is no number; the text above tells
  // the two apart.
  std::optional<double> number;
};

class ReaderTolerance : public ::testing::TestWithParam<Tolerance> {};

TEST_P(ReaderTolerance, Reads) {
  const Tolerance& c = GetParam();
  const IniFile f = IniFile::parse(c.bytes);
  EXPECT_EQ(f.text(c.section, c.key), c.text);
  EXPECT_EQ(f.number(c.section, c.key), c.number);
  // Tolerance must not cost stability: whatever is made of the odd bytes has to survive a save and
  // a second load.
  expect_stable(c.bytes);
}

// The UTF-16 cases give their length, since a zero byte would end the literal: "[S]", line end,
// "k=7" is 7 units, so 14 bytes and 2 for the mark make 16. The little-endian literal is split
// before the 7 because "\07" would be read as one octal escape. In utf16_non_ascii the units D83C
// DFB2 are a surrogate pair for U+1F3B2, four bytes in UTF-8. In escapes, \x41 gives A and the
// unknown \q gives a plain q.
const Tolerance tolerance_cases[] = {
    {"bare_number", "[S]\nk=12\n", "S", "k", "12", 12},
    {"bare_text_trimmed", "[S]\nk=  some name  \n", "S", "k", "some name", std::nullopt},
    {"quoted_decimal", "[S]\nk=\"10.000000\"\n", "S", "k", "10.000000", 10},
    {"quoted_blanks", "[S]\nk=\" 7 \"\n", "S", "k", " 7 ", 7},
    {"crlf", "[S]\r\nk=\"a\"\r\nj=3\r\n", "S", "j", "3", 3},
    {"crlf_text", "[S]\r\nk=\"a\"\r\n", "S", "k", "a", std::nullopt},
    {"bom", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "1", 1},
    {"blanks_around_equals", "[S]\n  k \t=\t \"v\"  \n", "S", "k", "v", std::nullopt},
    {"blanks_around_header", "  [ S ]  \nk=1\n", "S", "k", "1", 1},
    {"comments", "; note\n# note\n[S]\n;k=5\nk=6\n", "S", "k", "6", 6},
    {"comment_after_quote", "[S]\nk=\"v\" ; why\n", "S", "k", "v", std::nullopt},
    {"text_in_number_key", "[S]\nk=strong\n", "S", "k", "strong", std::nullopt},
    {"nan", "[S]\nk=nan\n", "S", "k", "nan", std::nullopt},
    {"inf", "[S]\nk=\"-inf\"\n", "S", "k", "-inf", std::nullopt},
    {"too_large", "[S]\nk=1e999\n", "S", "k", "1e999", std::nullopt},
    {"number_then_text", "[S]\nk=12abc\n", "S", "k", "12abc", std::nullopt},
    {"empty_value", "[S]\nk=\n", "S", "k", "", std::nullopt},
    {"escapes", "[S]\nk=\"a\\n\\t\\x41\\q\\\\\"\n", "S", "k", "a\n\tAq\\", std::nullopt},
    {"unclosed_quote", "[S]\nk=\"open\n", "S", "k", "\"open", std::nullopt},
    {"header_without_bracket_is_skipped", "[S]\n[T\nk=1\n", "S", "k", std::nullopt, std::nullopt},
    {"header_without_bracket_not_joined", "[T\n[S]\nk=1\n", "S", "k", "1", 1},
    {"line_without_equals_not_joined", "[S]\nbroken\nk=1\n", "S", "k", "1", 1},
    {"line_without_equals_is_no_key", "[S]\nbroken\nk=1\n", "S", "broken", std::nullopt,
     std::nullopt},
    {"duplicate_key_first_wins", "[S]\nk=1\nk=2\n", "S", "k", "1", 1},
    {"duplicate_section_is_one", "[S]\nk=1\n[T]\nj=2\n[S]\nk=3\nm=4\n", "S", "m", "4", 4},
    {"duplicate_section_first_key_wins", "[S]\nk=1\n[S]\nk=3\n", "S", "k", "1", 1},
    {"key_before_any_header", "k=1\n[S]\n", "", "k", "1", 1},
    {"no_final_newline", "[S]\nk=5", "S", "k", "5", 5},
    {"missing_section", "[S]\nk=5\n", "T", "k", std::nullopt, std::nullopt},
    // Hand edits and other editors.
    {"lone_cr", "[S]\rk=1\rj=2\r", "S", "j", "2", 2},
    {"mixed_line_ends", "[S]\r\nk=1\rj=2\n", "S", "j", "2", 2},
    {"utf16_le",
     std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0"
                 "7\0",
                 16),
     "S", "k", "7", 7},
    {"utf16_be",
     std::string("\xFE\xFF\0[\0S\0]\0\n\0k\0=\0"
                 "7",
                 16),
     "S", "k", "7", 7},
    {"utf16_non_ascii", std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\x3C\xD8\xB2\xDF", 20), "S",
     "k", "\xC3\xA9\xF0\x9F\x8E\xB2", std::nullopt},
    {"leading_plus", "[S]\nk=+14\n", "S", "k", "+14", 14},
    {"plus_then_minus", "[S]\nk=+-14\n", "S", "k", "+-14", std::nullopt},
    {"comment_after_number", "[S]\nk=14 ; buffed\n", "S", "k", "14", 14},
    {"hash_after_number", "[S]\nk=14\t# buffed\n", "S", "k", "14", 14},
    {"comment_needs_a_blank", "[S]\nk=14;buffed\n", "S", "k", "14;buffed", std::nullopt},
    {"comment_after_text_is_text", "[S]\nk=Arrows ; quiver\n", "S", "k", "Arrows ; quiver",
     std::nullopt},
    {"colon", "[S]\nk: 12\n", "S", "k", "12", 12},
    {"equals_before_colon", "[S]\nk=a: b\n", "S", "k", "a: b", std::nullopt},
    {"key_case", "[S]\nStrength=12\n", "S", "strength", "12", 12},
    {"section_case", "[save1]\nk=12\n", "Save1", "k", "12", 12},
    {"cases_merge_first_wins", "[Save1]\nk=1\n[SAVE1]\nK=2\nm=3\n", "save1", "k", "1", 1},
    {"too_small_is_zero", "[S]\nk=1e-400\n", "S", "k", "1e-400", 0},
    {"too_small_negative", "[S]\nk=-1e-400\n", "S", "k", "-1e-400", 0},
};

// The generator names each test after its case, so a failure shows "crlf" or "bom" and not an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderTolerance, ::testing::ValuesIn(tolerance_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, LinesItCannotReadStayWhereTheyAre) {
  const std::string in = "; top\n[A]\nnote\nx=1\nx=2\n  [B\ny=3\n[C]\n# c\nz=4\n[a]\nw=5\n???\n";
  const IniFile f = IniFile::parse(in);
  EXPECT_EQ(f.unread_lines(""), std::vector<std::string>{"; top"});
  EXPECT_EQ(f.unread_lines("A"), (std::vector<std::string>{"note", "x=2", "???"}));
  EXPECT_EQ(f.unread_lines("C"), std::vector<std::string>{"# c"});
  EXPECT_EQ(f.lines_of_no_section(), (std::vector<std::string>{"  [B", "y=3"}));
  EXPECT_EQ(f.text("A", "y"), std::nullopt) << "no key is read after a header without its ]";
  EXPECT_EQ(f.serialise(), in) << "no [] header, every line in its place";
  expect_stable(in);
  // A copy, so that the removal leaves the parsed file as it was. Removing "a" takes out both
  // blocks, [A] and [a], with their unread lines.
  IniFile g = f;
  EXPECT_TRUE(g.remove_section("a"));
  EXPECT_EQ(g.serialise(), "; top\n  [B\ny=3\n[C]\n# c\nz=4\n")
      << "the lines after [B belong to no section: removing A keeps them";
}

TEST(IniFile, ALineThatReadsBackTheSameIsKeptAndAChangedOneTakesTheNameGiven) {
  IniFile f = IniFile::parse("[save1]\nSTRENGTH=14 ; buffed\nhitdice=8 # d8\n");
  // The setters return whether anything changed. The comparison is with the value the line reads
  // as, not its spelling, so STRENGTH=14 ; buffed already is strength 14.
  EXPECT_FALSE(f.set_number("Save1", "strength", 14)) << "same value: case and comment kept";
  EXPECT_FALSE(f.set_number("Save1", "hitdice", 8));
  EXPECT_EQ(f.serialise(), "[save1]\nSTRENGTH=14 ; buffed\nhitdice=8 # d8\n");
  // Only the changed line is written anew; the STRENGTH line keeps its capitals and comment until
  // its own value changes, three lines below.
  EXPECT_TRUE(f.set_number("Save1", "hitdice", 10));
  EXPECT_EQ(f.serialise(), "[save1]\nSTRENGTH=14 ; buffed\nhitdice=10\n")
      << "a comment on the old value goes with it";
  EXPECT_TRUE(f.set_number("Save1", "strength", 15));
  EXPECT_EQ(f.serialise(), "[save1]\nstrength=15\nhitdice=10\n");
}

// A line as a person or another tool wrote it: what a save of another
// section, a write of the value it reads as, and a write of another value
// make of it.
struct HandLine {
  const char* name;
  const char* line;
  // nullptr and "" differ: "=5" has a key whose name is empty, while a comment line has no key at
  // all.
  const char* key;               // the key read from it; nullptr for none
  // Left empty and not compared where the key is nullptr.
  const char* text;              // the text it reads as
  std::optional<double> number;  // the number it reads as
  // The key as the test spells it, an equals sign and the quoted text, with no outer blanks and no
  // comment; nullptr where there is no key to write.
  const char* rewritten;         // after a write of the text "new"
};

// A colon splits a line when no equals sign comes first, so even a sentence with a colon yields a
// key, "the DM says". Hex, nan, inf and 1,000 stay text and are not read as numbers. Strength=14
// is written back as strength, since a changed line takes the name given by the caller.
const HandLine hand_lines[] = {
    {"comment_after_quote", "profilename2=\"Kestrel\" ; my ranger", "profilename2", "Kestrel",
     std::nullopt, "profilename2=\"new\""},
    {"bare_text", "notes=Fighter with a sword", "notes", "Fighter with a sword", std::nullopt,
     "notes=\"new\""},
    {"colon", "strength: 14", "strength", "14", 14, "strength=\"new\""},
    {"colon_in_a_sentence", "the DM says: ask before changing this", "the DM says",
     "ask before changing this", std::nullopt, "the DM says=\"new\""},
    {"hex", "strength=0x10", "strength", "0x10", std::nullopt, "strength=\"new\""},
    {"nan", "strength=nan", "strength", "nan", std::nullopt, "strength=\"new\""},
    {"inf", "strength=inf", "strength", "inf", std::nullopt, "strength=\"new\""},
    {"thousands", "strength=1,000", "strength", "1,000", std::nullopt, "strength=\"new\""},
    {"blanks_around_equals", "  strength \t=  14  ", "strength", "14", 14, "strength=\"new\""},
    {"comment_after_number", "strength=14 ; buffed", "strength", "14", 14, "strength=\"new\""},
    {"quoted_decimal", "strength=\"14.000000\"", "strength", "14.000000", 14, "strength=\"new\""},
    {"plus", "strength=+14", "strength", "+14", 14, "strength=\"new\""},
    {"key_case", "Strength=14", "strength", "14", 14, "strength=\"new\""},
    {"comment", "; just a note", nullptr, "", std::nullopt, nullptr},
    {"no_equals", "just a note", nullptr, "", std::nullopt, nullptr},
    {"empty_key", "=5", "", "5", 5, "=\"new\""},
};

class HandWritten : public ::testing::TestWithParam<HandLine> {};

TEST_P(HandWritten, AnotherSectionsSaveKeepsIt) {
  const HandLine& c = GetParam();
  // The header has a comment after its bracket; it must still be found as Save2 and come back
  // unchanged.
  const std::string other = std::string("[Save2] ; the ranger\n") + c.line + "\nwisdom=3\n";
  const std::string in = "top=1\n[Save]\nprofile=2\n\n[Save1]\nstrength=10\n\n" + other;
  IniFile f = IniFile::parse(in);
  // A line without a key has nothing to look up, but its bytes are still checked at the end.
  if (c.key) {
    EXPECT_EQ(f.text("Save2", c.key), c.text);
  }
  // One value replaced, one replaced in another section and one key added: the three kinds of
  // write next to a section that must not move. The new profilename1 goes before the blank line
  // that ends [Save1], so the gap between the sections stays.
  EXPECT_TRUE(f.set_number("Save", "profile", 1));
  EXPECT_TRUE(f.set_number("Save1", "strength", 12));
  EXPECT_TRUE(f.set_text("Save1", "profilename1", "Mira"));
  EXPECT_EQ(f.serialise(),
            "top=1\n[Save]\nprofile=1\n\n[Save1]\nstrength=12\nprofilename1=\"Mira\"\n\n" + other)
      << "no [] header, every line of [Save2] byte for byte";
}

TEST_P(HandWritten, AWriteOfWhatItReadsKeepsItAndAnotherValueTakesOurForm) {
  const HandLine& c = GetParam();
  const std::string in = std::string("[Save2]\nwisdom=3\n") + c.line + "\ncharisma=4\n";
  IniFile f = IniFile::parse(in);
  // Such a line cannot be written through a key. It is enough that it is kept as an unread line of
  // its section, and the rest of the test does not apply.
  if (!c.key) {
    EXPECT_EQ(f.unread_lines("Save2"), std::vector<std::string>{c.line});
    return;
  }
  EXPECT_EQ(f.number("Save2", c.key), c.number);
  // The writes of the same value come first, while the line is still in its hand-written form;
  // after the write of "new" they would test our own form instead.
  EXPECT_FALSE(f.set_text("Save2", c.key, c.text));
  // A line can read as both a text and a number: strength=+14 is the text "+14" and the number 14,
  // and writing either back must leave it alone.
  if (c.number) {
    EXPECT_FALSE(f.set_number("Save2", c.key, *c.number));
  }
  EXPECT_EQ(f.serialise(), in);
  EXPECT_TRUE(f.set_text("Save2", c.key, "new"));
  // The neighbours wisdom and charisma show that the new line takes the old one's place and is not
  // appended at the end.
  EXPECT_EQ(f.serialise(), std::string("[Save2]\nwisdom=3\n") + c.rewritten + "\ncharisma=4\n");
  expect_stable(f.serialise());
}

INSTANTIATE_TEST_SUITE_P(Lines, HandWritten, ::testing::ValuesIn(hand_lines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, AValueChangedByAClampIsAChange) {
  IniFile f = IniFile::parse("[Save1]\nstrength=99 ; rolled high\n");
  // The reduced value is passed in directly. 99 became 30, so the line is written anew and the
  // remark about the old roll goes.
  EXPECT_TRUE(f.set_number("Save1", "strength", 30));
  EXPECT_EQ(f.serialise(), "[Save1]\nstrength=30\n");
}

TEST(IniFile, AHeaderWithoutItsBracketHoldsWhatFollowsUntilTheNextHeader) {
  const std::string in =
      "[Save1]\nstrength=13\n[Save2\nstrength=5\nname=Kestrel\n[Save3]\nwisdom=4\n";
  IniFile f = IniFile::parse(in);
  // Had the broken header been skipped alone, strength=5 would have counted as a repeat inside
  // Save1, and name as a key of it.
  EXPECT_EQ(f.number("Save1", "strength"), 13) << "not filed under the section before";
  EXPECT_FALSE(f.has_section("Save2"));
  EXPECT_EQ(f.lines_of_no_section(),
            (std::vector<std::string>{"[Save2", "strength=5", "name=Kestrel"}));
  // The new key must go after strength=13. Placed after name=Kestrel it would stand under the
  // broken header and not be read as Save1's on the next load.
  EXPECT_TRUE(f.set_number("Save1", "dexterity", 9));
  EXPECT_EQ(f.serialise(),
            "[Save1]\nstrength=13\ndexterity=9\n[Save2\nstrength=5\nname=Kestrel\n[Save3]\n"
            "wisdom=4\n");
  EXPECT_TRUE(f.remove_section("Save1"));
  EXPECT_EQ(f.serialise(), "[Save2\nstrength=5\nname=Kestrel\n[Save3]\nwisdom=4\n")
      << "removing the section before keeps the hand-written block";
}

TEST(IniFile, LineEndsAndTheByteOrderMarkAreKept) {
  // "in" is the file as given; "out" is the same file after k is changed to 2 and j is added. In
  // the mixed case the new line takes "\r\n", as the line before it has, and not the "\n" of the
  // header. Without a final line end, k=2 must first be given one, or j=3 would join it.
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"crlf", "[S]\r\nk=1\r\n; note\r\n", "[S]\r\nk=2\r\n; note\r\nj=3\r\n"},
      {"lone_cr", "[S]\rk=1\r", "[S]\rk=2\rj=3\r"},
      {"mixed", "[S]\nk=1\r\n\n", "[S]\nk=2\r\nj=3\r\n\n"},
      {"no_final_line_end", "[S]\nk=1", "[S]\nk=2\nj=3\n"},
      {"bom", "\xEF\xBB\xBF[S]\nk=1\n", "\xEF\xBB\xBF[S]\nk=2\nj=3\n"},
      // A lone "\r" of ours before the blank line would join its "\n".
      {"lone_cr_first_then_a_blank_line", "[S]\rk=1\n\n[T]\n", "[S]\rk=2\nj=3\n\n[T]\n"},
  };
  for (const auto& c : cases) {
    // The cases share one test, so the trace names the one that failed.
    SCOPED_TRACE(c.name);
    IniFile f = IniFile::parse(c.in);
    // Checked before any write: a file that is only loaded and saved keeps its bytes, even without
    // a final line end.
    EXPECT_EQ(f.serialise(), c.in);
    EXPECT_TRUE(f.set_number("S", "k", 2));
    EXPECT_TRUE(f.set_number("S", "j", 3));
    EXPECT_EQ(f.serialise(), c.out);
    expect_stable(c.out);
  }
}

TEST(IniFile, ANewKeyGoesAfterTheLastLineOfItsSectionThatIsNotBlank) {
  IniFile f = IniFile::parse("[A]\nx=1\n; about A\n\n\n[B]\ny=2\n");
  EXPECT_TRUE(f.set_number("A", "z", 3));
  // The comment line counts as part of the section's text, so z=3 follows it, and both blank lines
  // stay between z and [B].
  EXPECT_EQ(f.serialise(), "[A]\nx=1\n; about A\nz=3\n\n\n[B]\ny=2\n");
}

TEST(IniFile, ASectionPutBackTakesItsPlaceInTheFileAsItIsNow) {
  const std::string in = "[Save]\nprofile=1\n\n[Save1]\nstrength=13 ; mine\n; note\n\n[Save2]\n";
  IniFile f = IniFile::parse(in);
  // Asked for in lower case, the section still comes with its header as written, and with its
  // comments and the blank line after it.
  const std::string bytes = f.section_bytes("save1");
  EXPECT_EQ(bytes, "[Save1]\nstrength=13 ; mine\n; note\n\n");
  // The neighbour has to be asked for while the section is still there; after the removal its
  // place is no longer known.
  EXPECT_EQ(f.section_before("Save1"), "Save");
  EXPECT_TRUE(f.remove_section("Save1"));
  // Changed from outside meanwhile: a new section, and Save1 written anew.
  IniFile now = IniFile::parse(f.serialise() + "strength=5\n[Save3]\nwisdom=2\n[Save1]\nx=1\n");
  // The saved text ends with [Save2], so the added strength=5 belongs to it. The Save1 written
  // meanwhile, x=1 at the end, is replaced and not merged: the old block returns after [Save], and
  // x is gone.
  EXPECT_TRUE(now.put_section_bytes(bytes, "Save"));
  EXPECT_EQ(now.serialise(),
            "[Save]\nprofile=1\n\n[Save1]\nstrength=13 ; mine\n; note\n\n[Save2]\nstrength=5\n"
            "[Save3]\nwisdom=2\n");
  IniFile first = IniFile::parse("top=1\n[Save2]\n");
  // nullopt means that no section stood before it, so it goes ahead of the first header.
  EXPECT_TRUE(first.put_section_bytes("[Save1]\nk=1\n", std::nullopt));
  EXPECT_EQ(first.serialise(), "top=1\n[Save1]\nk=1\n[Save2]\n")
      << "never before the lines that come before every header";
  IniFile gone = IniFile::parse("[Save2]\n");
  EXPECT_TRUE(gone.put_section_bytes("[Save1]\nk=1\n", "Save"));
  EXPECT_EQ(gone.serialise(), "[Save2]\n[Save1]\nk=1\n") << "at the end when its neighbour is gone";
}

TEST(IniFile, UTF16IsReadAsUTF8AndSaidSo) {
  // The byte order mark alone decides, even with no text after it.
  EXPECT_TRUE(IniFile::parse("\xFF\xFE").from_utf16());
  EXPECT_FALSE(IniFile::parse("[S]\n").from_utf16());
  // A lone surrogate and an odd last byte are U+FFFD.
  const IniFile f = IniFile::parse(std::string("\xFF\xFEk\0=\0\x00\xD8x", 9));
  // The nine bytes are the mark, "k", "=", the unit D800 without its partner, and half a unit. The
  // last two give one U+FFFD each, three bytes apiece in UTF-8.
  EXPECT_EQ(f.text("", "k"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(IniFile, DuplicateSectionKeepsItsFirstPlace) {
  const IniFile f = IniFile::parse("[S]\nk=1\n[T]\nj=2\n[S]\nm=4\n");
  EXPECT_EQ(f.section_names(), (std::vector<std::string>{"S", "T"}));
  // The second [S] adds m to the first one's keys, so a look-up does not depend on which block
  // holds the key.
  EXPECT_EQ(f.key_names("S"), (std::vector<std::string>{"k", "m"}));
}

TEST(IniFile, SetKeepsPlaceAndAppendsNew) {
  IniFile f = IniFile::parse("[A]\nx=1\ny=2\n[B]\nz=3\n");
  EXPECT_FALSE(f.set_number("A", "x", 1)) << "same value";
  // A bare 1 reads as the number 1 and as the text "1", so neither write is a change; only "one"
  // makes the line quoted.
  EXPECT_FALSE(f.set_text("A", "x", "1")) << "the line reads back as this text too";
  EXPECT_TRUE(f.set_text("A", "x", "one"));
  EXPECT_TRUE(f.set_number("A", "w", 5));
  // Writing to a section that does not exist creates it at the end, with a blank line before its
  // header.
  EXPECT_TRUE(f.set_number("C", "v", 6));
  EXPECT_EQ(f.serialise(), "[A]\nx=\"one\"\ny=2\nw=5\n[B]\nz=3\n\n[C]\nv=6\n");
}

TEST(IniFile, RemoveSectionLeavesTheOthers) {
  IniFile f = IniFile::parse("[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n");
  EXPECT_TRUE(f.remove_section("B"));
  // The second call finds nothing and says so by returning false.
  EXPECT_FALSE(f.remove_section("B"));
  EXPECT_EQ(f.serialise(), "[A]\nx=1\n[C]\nz=3\n");
  EXPECT_EQ(f.number("C", "z"), 3) << "the index follows the shift";
  // A write after the removal has to land in C's new place too, not only a read.
  f.set_number("C", "q", 4);
  EXPECT_EQ(f.key_names("C"), (std::vector<std::string>{"z", "q"}));
}

TEST(IniFile, StableOnOddInputs) {
  // Nothing is said here about what these read as, only that they settle after one save. They
  // include a quote cut off at a backslash, a \x with one digit, a doubled byte order mark, and
  // carriage returns in the middle of a header or key.
  const char* const inputs[] = {
      "",
      "\n\n\n",
      "[",
      "]",
      "=",
      "[]\n=\n",
      "\"",
      "[S]\n\"=\"",
      "[S]\nk=\"\\",
      "[S]\nk=\"\\x4\"",
      "[S]\r\r\nk=1\r\r\n",
      "[S\r]\nk=1",
      "k\r=1\r",
      "\xEF\xBB\xBF\xEF\xBB\xBFk=1",
      "[a]b]\nk=1",
      "[S]\nk= \"x\" \"y\"",
      "[S]\n\tk\t=\t1e5\t",
  };
  for (const char* in : inputs) {
    SCOPED_TRACE(in);
    expect_stable(in);
  }
}

// Hundreds of sections and keys whose names share their starts and differ in
// case: each look-up finds its own, in either case, also after removals.
TEST(IniFile, ManySectionsFindTheirOwnKeysInEitherCase) {
  std::string bytes;
  for (int i = 0; i < 600; ++i) {
    // Sec1 is the start of Sec10 and Sec100, so a look-up that compared only starts would find the
    // wrong one. Each value is i * 10 + j, different for every section and key: Sec59's Key4 is
    // 594.
    bytes += "[Sec" + std::to_string(i) + "]\n";
    for (int j = 0; j < 5; ++j)
      bytes += "Key" + std::to_string(j) + "=" + std::to_string(i * 10 + j) + "\n";
    bytes += "KEY0=999\n";  // given again in capitals: the first one wins
  }
  IniFile f = IniFile::parse(bytes);
  ASSERT_EQ(f.section_names().size(), 600u);
  // f is captured by reference, so the same checks see the file after the removals. A skip_every
  // of 0 means that nothing was removed, and the test for > 0 also keeps the modulo from dividing
  // by zero.
  const auto expect_all = [&f](int skip_every) {
    for (int i = 0; i < 600; ++i) {
      // The file writes Sec and Key, so neither spelling used here matches it exactly, and each
      // look-up has to ignore case.
      const std::string s = (i % 2 ? "SEC" : "sec") + std::to_string(i);
      const bool gone = skip_every > 0 && i % skip_every == 0;
      EXPECT_EQ(f.has_section(s), !gone) << s;
      if (gone) continue;
      for (int j = 0; j < 5; ++j)
        EXPECT_EQ(f.number(s, (j % 2 ? "key" : "KEY") + std::to_string(j)), i * 10 + j) << s;
      EXPECT_EQ(f.number(s, "key5"), std::nullopt);
      EXPECT_EQ(f.unread_lines(s), std::vector<std::string>{"KEY0=999"});
    }
  };
  expect_all(0);
  // One number past the last section, and the start that all the names share: neither may be taken
  // for a section.
  EXPECT_FALSE(f.has_section("sec600"));
  EXPECT_FALSE(f.has_section("sec"));
  // Every seventh from 0 to 595, 86 sections in all, so the places of nearly all the others shift
  // by differing amounts.
  for (int i = 0; i < 600; i += 7) EXPECT_TRUE(f.remove_section("SEC" + std::to_string(i)));
  expect_all(7);
  EXPECT_TRUE(f.set_number("sec7", "key0", 1)) << "a removed section comes back at the end";
  // The name is spelled as the caller gave it, sec7, and not as the removed Sec7.
  EXPECT_EQ(f.section_names().back(), "sec7");
  EXPECT_EQ(f.number("Sec8", "Key4"), 84);
}

// Only ASCII letters fold: other bytes a case apart are other names.
TEST(IniFile, OnlyAsciiLettersMatchInEitherCase) {
  // In ASCII @ and ` are 0x20 apart, as are [ and {, just like A and a; so are the last bytes of
  // the two accented letters. A fold that only flipped that bit would merge each pair, and the
  // second line would become an unread repeat. Only AB and ab are one name.
  const IniFile f =
      IniFile::parse("[S]\na@=1\na`=2\n\xC3\x89=3\n\xC3\xA9=4\na[=5\na{=6\nAB=7\nab=8\n");
  EXPECT_EQ(f.key_names("S"),
            (std::vector<std::string>{"a@", "a`", "\xC3\x89", "\xC3\xA9", "a[", "a{", "AB"}));
  // The letter folds and the ` does not, so this finds a`=2 and not a@=1.
  EXPECT_EQ(f.number("S", "A`"), 2);
  EXPECT_EQ(f.number("S", "\xC3\xA9"), 4);
  EXPECT_EQ(f.number("s", "a{"), 6);
  EXPECT_EQ(f.unread_lines("S"), std::vector<std::string>{"ab=8"});
}

// Millions of keys: a quadratic lookup would take minutes here.
TEST(IniFile, LargeFileLoadsInLinearTime) {
  std::string bytes = "[S]\n";
  for (int i = 0; i < 300000; ++i)
    bytes += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  bytes += "[T]\n";
  // Repeats are kept as unread lines, so they too must be recognised and stored without a search
  // through those before them.
  for (int i = 0; i < 300000; ++i) bytes += "key=" + std::to_string(i) + "\n";  // all duplicates
  const IniFile f = IniFile::parse(bytes);
  // The last of 300000 different keys, and below it the first of 300000 equal ones: the value 0
  // shows that later repeats did not overwrite it.
  EXPECT_EQ(f.number("S", "key299999"), 299999);
  EXPECT_EQ(f.number("T", "key"), 0);
  EXPECT_EQ(f.key_names("S").size(), 300000u);
  // A part is enough for the load and save check. The cut may fall inside a line, which then has
  // no line end.
  expect_stable(bytes.substr(0, 200000));
}

}  // namespace
}  // namespace rollbook
