/*
 * Exercises text editing and the prompt that shows it, from plain values up to pixels. The editing
 * cases hand a closure a freshly built TextEntry, whose text starts out selected, then compare
 * text, caret and selection, with positions counted in code points rather than bytes. The drawing
 * cases pass an entry and a grey game canvas through PromptView and measure the picture by the
 * colour of its pixels, with the layout boxes and the palette as reference. PromptView keeps its
 * scroll position between draws, so the order of edits, draws and calls to first_shown or
 * boundary_at matters. The button hit tests need no canvas.
 */
#include "shell/text_entry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw/font.hpp"
#include "draw/painter.hpp"

namespace rollbook {
namespace {

// One row of the editing table: a starting text, a closure that edits it, and the state expected
// afterwards. Texts are UTF-8, but caret and selection count code points: the ten bytes of mixed
// give a caret of 4 at the end.
struct EditCase {
  const char* name;
  std::string initial;
  // Receives the entry as the constructor left it, with a non-empty text wholly selected. A
  // closure that means to edit at the caret must first move it, or its first insert, backspace or
  // erase takes the whole text.
  std::function<void(TextEntry&)> edit;
  std::string text;
  std::size_t caret;
  std::optional<std::pair<std::size_t, std::size_t>> selected = std::nullopt;  // none: nothing
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of EditCase. Without it a failing row would be shown as the raw bytes of the
// struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class TextEntryEdit : public ::testing::TestWithParam<EditCase> {};

// Runs the edit once and then reads the state through the accessors. The selection is checked both
// ways: a row that leaves selected out demands that nothing is selected afterwards.
TEST_P(TextEntryEdit, GivesTextAndCaret) {
  const EditCase& c = GetParam();
  TextEntry e(c.initial);
  c.edit(e);
  EXPECT_EQ(e.text(), c.text);
  EXPECT_EQ(e.caret(), c.caret);
  // The end is exclusive, one past the last selected code point: {0, 4} covers code points 0 to 3.
  if (c.selected) {
    EXPECT_TRUE(e.has_selection());
    EXPECT_EQ(e.selection_start(), c.selected->first);
    EXPECT_EQ(e.selection_end(), c.selected->second);
  } else {
    EXPECT_FALSE(e.has_selection()) << e.selection_start() << "-" << e.selection_end();
  }
}

// "a", "é" (2 bytes), "€" (3 bytes), an emoji (4 bytes): four code points.
const std::string mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

// Rows without a sixth value expect no selection. Where one is expected it spans the whole text
// with the caret at its end, which is what opening and select_all give. The lambda after the rows
// turns a row's name into the test's name, so names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(TextEntry, TextEntryEdit,
                         ::testing::Values(EditCase{"OpensWithAllSelectedCaretAtEnd",
                                                    mixed,
                                                    [](TextEntry&) {},
                                                    mixed,
                                                    4,
                                                    {{0, 4}}},
                                           EditCase{"BackspaceTakesWholeFourByteCharacter", mixed,
                                                    [](TextEntry& e) {
                                                      // Drops the opening selection first; backspace would
                                                      // otherwise empty the text, as
                                                      // BackspaceRemovesTheSelection shows.
                                                      e.end();
                                                      e.backspace();
                                                    },
                                                    "a\xC3\xA9\xE2\x82\xAC", 3},
                                           EditCase{"BackspaceThroughEveryWidth", mixed,
                                                    [](TextEntry& e) {
                                                      e.end();
                                                      // The steps remove four, three and two bytes, so the
                                                      // length goes from 10 to 6 to 3 to 1 and just the
                                                      // "a" is left.
                                                      for (int i = 0; i < 3; ++i) e.backspace();
                                                    },
                                                    "a", 1},
                                           EditCase{"BackspaceMidTextTakesTwoByteCharacter", mixed,
                                                    [](TextEntry& e) {
                                                      e.end();
                                                      // The caret goes from 4 to 3 to 2, between the
                                                      // second and third characters. Backspace then
                                                      // removes both bytes of the second one and leaves
                                                      // the caret at 1.
                                                      e.left();
                                                      e.left();
                                                      e.backspace();
                                                    },
                                                    "a\xE2\x82\xAC\xF0\x9F\x98\x80", 1},
                                           EditCase{"EraseTakesCharacterAfterCaret", mixed,
                                                    [](TextEntry& e) {
                                                      e.home();
                                                      // With the caret at 1, erase takes the two-byte
                                                      // character after it. The caret stays at 1, where
                                                      // backspace would have moved it back.
                                                      e.right();
                                                      e.erase();
                                                    },
                                                    "a\xE2\x82\xAC\xF0\x9F\x98\x80", 1},
                                           EditCase{"InsertAtCaretInMiddle", "ac",
                                                    [](TextEntry& e) {
                                                      e.end();
                                                      e.left();
                                                      // The literal is split because a "b" right after
                                                      // \xBC would be read as one more hex digit of the
                                                      // escape. Two code points go in at caret 1, so it
                                                      // ends at 3 although three bytes were added.
                                                      e.insert(
                                                          "\xC3\xBC"
                                                          "b");
                                                    },
                                                    "a\xC3\xBC"
                                                    "bc",
                                                    3},
                                           EditCase{"HomeThenInsertPrepends", "name",
                                                    [](TextEntry& e) {
                                                      // Moves to 0 and drops the selection, so the three
                                                      // characters go in front and the caret ends at 3.
                                                      e.home();
                                                      e.insert("my ");
                                                    },
                                                    "my name", 3},
                                           EditCase{"EndAfterHome", "abc",
                                                    [](TextEntry& e) {
                                                      e.home();
                                                      e.end();
                                                      e.insert("d");
                                                    },
                                                    "abcd", 4},
                                           EditCase{"NewlinesAndHashKept", "",
                                                    [](TextEntry& e) { e.insert("a\nb#c"); },
                                                    "a\nb#c", 5},
                                           EditCase{"InvalidByteBecomesReplacement", "",
                                                    [](TextEntry& e) {
                                                      // 0xFF cannot occur in UTF-8, so it turns into
                                                      // U+FFFD, the bytes EF BF BD. That counts as one
                                                      // code point: "a", the replacement and "b" put the
                                                      // caret at 3.
                                                      e.insert(
                                                          "a\xFF"
                                                          "b");
                                                    },
                                                    "a\xEF\xBF\xBD"
                                                    "b",
                                                    3},
                                           EditCase{"CutSequenceBecomesOneReplacementPerByte", "",
                                                    [](TextEntry& e) { e.insert("\xE2\x82"); },
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
                                           EditCase{"InvalidInitialTextReplaced",
                                                    "x\xC0\xAF",
                                                    [](TextEntry&) {},
                                                    "x\xEF\xBF\xBD\xEF\xBF\xBD",
                                                    3,
                                                    {{0, 3}}},
                                           EditCase{"SurrogateIsThreeBadBytes",
                                                    "\xED\xA0\x80",
                                                    [](TextEntry&) {},
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                                                    3,
                                                    {{0, 3}}},
                                           EditCase{"ThreeByteOverlongIsThreeBadBytes",
                                                    "\xE0\x82\x80",
                                                    [](TextEntry&) {},
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                                                    3,
                                                    {{0, 3}}},
                                           EditCase{
                                               "AboveTheLastCodePointIsFourBadBytes",
                                               "\xF4\x90\x80\x80",
                                               [](TextEntry&) {},
                                               "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                                               4,
                                               {{0, 4}}},
                                           EditCase{"LastCodePointIsKept",
                                                    "\xF4\x8F\xBF\xBF",
                                                    [](TextEntry&) {},
                                                    "\xF4\x8F\xBF\xBF",
                                                    1,
                                                    {{0, 1}}},
                                           // A lead byte whose next byte is no continuation is one
                                           // bad byte; what follows is read afresh, not skipped.
                                           EditCase{"BadContinuationKeepsTheBytesAfterIt",
                                                    "\xE2(\xA1z",
                                                    [](TextEntry&) {},
                                                    "\xEF\xBF\xBD(\xEF\xBF\xBDz",
                                                    4,
                                                    {{0, 4}}},
                                           EditCase{"BadThirdByteKeepsItAndTheByteBefore",
                                                    "\xE2\x82z",
                                                    [](TextEntry&) {},
                                                    "\xEF\xBF\xBD\xEF\xBF\xBDz",
                                                    3,
                                                    {{0, 3}}},
                                           EditCase{"BadFourthByteKeepsItAndTheBytesBefore",
                                                    "\xF0\x9F\x98\xC3\xA9",
                                                    [](TextEntry&) {},
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9",
                                                    4,
                                                    {{0, 4}}},
                                           EditCase{"LeadByteBeforeAGoodCharacterKeepsIt",
                                                    "\xF0\xC3\xA9",
                                                    [](TextEntry&) {},
                                                    "\xEF\xBF\xBD\xC3\xA9",
                                                    2,
                                                    {{0, 2}}},
                                           EditCase{"EditsAtTheBoundsChangeNothing", "ab",
                                                    [](TextEntry& e) {
                                                      // Ends with the caret at 2, where erase and right
                                                      // have nothing after them; home then puts it at 0,
                                                      // where backspace and left have nothing before them.
                                                      // The first call also clears the selection, without
                                                      // which erase would delete "ab".
                                                      e.end();
                                                      e.erase();
                                                      e.right();
                                                      e.home();
                                                      e.backspace();
                                                      e.left();
                                                    },
                                                    "ab", 0},
                                           EditCase{"TypingReplacesTheSelection", "Make 1",
                                                    [](TextEntry& e) { e.insert("F"); }, "F", 1},
                                           EditCase{"FireballInEightKeys", "Make 1",
                                                    [](TextEntry& e) {
                                                      // Inserts one character per call, as typing would.
                                                      // The first replaces the selected "Make 1"; the
                                                      // other seven find no selection and go in at the
                                                      // caret, which ends at 8.
                                                      for (char k : std::string("Fireball"))
                                                        e.insert(std::string(1, k));
                                                    },
                                                    "Fireball", 8},
                                           EditCase{"LeftKeepsTheTextCaretAtTheSelectionsStart",
                                                    "Make 1", [](TextEntry& e) { e.left(); },
                                                    "Make 1", 0},
                                           EditCase{"RightKeepsTheTextCaretAtTheSelectionsEnd",
                                                    "Make 1", [](TextEntry& e) { e.right(); },
                                                    "Make 1", 6},
                                           EditCase{"HomeKeepsTheTextTypingGoesFirst", "Make 1",
                                                    [](TextEntry& e) {
                                                      // Clears the selection as it moves, so the insert
                                                      // adds to the text instead of replacing it.
                                                      e.home();
                                                      e.insert("x");
                                                    },
                                                    "xMake 1", 1},
                                           EditCase{"EndKeepsTheTextTypingGoesLast", "Make 1",
                                                    [](TextEntry& e) {
                                                      e.end();
                                                      e.insert("x");
                                                    },
                                                    "Make 1x", 7},
                                           EditCase{"ClickPlacesTheCaretAndKeepsTheText", "Make 1",
                                                    [](TextEntry& e) {
                                                      // Puts the caret between "Ma" and "ke 1" and clears
                                                      // the selection. The X goes in there and the caret
                                                      // moves past it, to 3.
                                                      e.place_caret(2);
                                                      e.insert("X");
                                                    },
                                                    "MaXke 1", 3},
                                           EditCase{"ClickPastTheEndPlacesItAtTheEnd", "ab",
                                                    [](TextEntry& e) { e.place_caret(99); }, "ab",
                                                    2},
                                           EditCase{"SelectAllAgainAfterAMove",
                                                    "Make 1",
                                                    [](TextEntry& e) {
                                                      // Leaves the caret at 0 with nothing selected, so
                                                      // the expected caret of 6 shows that select_all also
                                                      // moves it to the end.
                                                      e.home();
                                                      e.select_all();
                                                    },
                                                    "Make 1",
                                                    6,
                                                    {{0, 6}}},
                                           EditCase{"SelectAllThenTypingReplaces", "Make 1",
                                                    [](TextEntry& e) {
                                                      // The caret at 3 has no say once everything is
                                                      // selected again: "Bolt" replaces the whole text
                                                      // instead of going into its middle.
                                                      e.place_caret(3);
                                                      e.select_all();
                                                      e.insert("Bolt");
                                                    },
                                                    "Bolt", 4},
                                           EditCase{"BackspaceRemovesTheSelection", "Make 1",
                                                    [](TextEntry& e) { e.backspace(); }, "", 0},
                                           EditCase{"DeleteRemovesTheSelection", "Make 1",
                                                    [](TextEntry& e) { e.erase(); }, "", 0},
                                           EditCase{
                                               "PasteReplacesTheSelection", "Make 1",
                                               [](TextEntry& e) { e.insert("Magic\nMissile"); },
                                               "Magic\nMissile", 13},
                                           EditCase{"AnEmptyPasteKeepsTheSelection",
                                                    "Make 1",
                                                    [](TextEntry& e) { e.insert(""); },
                                                    "Make 1",
                                                    6,
                                                    {{0, 6}}},
                                           EditCase{"AnEmptyTextHasNothingToSelect", "",
                                                    [](TextEntry& e) {
                                                      // An empty range is no selection, so the insert is
                                                      // an ordinary one and leaves the caret at 1 with
                                                      // nothing selected.
                                                      e.select_all();
                                                      e.insert("a");
                                                    },
                                                    "a", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks one entry through a fixed sequence in which each result depends on the calls before it, so
// a line cannot be moved or dropped alone. A true result stands for a change of text, caret or
// selection.
TEST(TextEntry, ReportsWhetherAnythingChanged) {
  // The prompt redraws only on a change, so a no-op must say so.
  TextEntry e("ab");
  EXPECT_FALSE(e.select_all());  // opened so
  EXPECT_TRUE(e.end());          // the caret stays, the selection goes
  EXPECT_TRUE(e.select_all());
  // The selection collapses to its right edge. The caret was at 2 already and stays there, but
  // losing the selection counts as a change; the same call again finds nothing to do.
  EXPECT_TRUE(e.right());
  EXPECT_FALSE(e.right());
  EXPECT_FALSE(e.erase());
  EXPECT_FALSE(e.end());
  EXPECT_FALSE(e.insert(""));
  // Moves the caret from 2 to 1, and home then takes it to 0, so the next left, backspace and home
  // have nothing to change.
  EXPECT_TRUE(e.left());
  EXPECT_TRUE(e.home());
  EXPECT_FALSE(e.left());
  EXPECT_FALSE(e.backspace());
  EXPECT_FALSE(e.home());
  // At 0 the "a" is the character after the caret, so it is the one removed and "b" remains.
  EXPECT_TRUE(e.erase());
  EXPECT_EQ(e.text(), "b");
}

// Bounds of the pixels of one colour inside a region.
std::optional<Box> ink(const Canvas& c, const Box& region, Colour colour) {
  // Stays empty when no pixel matches, so a caller can tell "nothing drawn" from a one-pixel box
  // and has to check before reading it.
  std::optional<Box> out;
  for (int y = region.y1; y <= region.y2; ++y)
    for (int x = region.x1; x <= region.x2; ++x) {
      if (c.at(x, y) != colour) continue;
      // Seeds the box with the first match so that the min and max below start from a real pixel.
      // Both corners are inclusive, as in the loops: a single pixel has x1 equal to x2.
      if (!out) out = Box{x, y, x, y};
      out->x1 = std::min(out->x1, x), out->x2 = std::max(out->x2, x);
      out->y1 = std::min(out->y1, y), out->y2 = std::max(out->y2, y);
    }
  return out;
}

// Shared edges count as inside, so a box is inside itself.
bool inside(const Box& inner, const Box& outer) {
  return inner.x1 >= outer.x1 && inner.x2 <= outer.x2 && inner.y1 >= outer.y1 &&
         inner.y2 <= outer.y2;
}

// The far corner is the last pixel, hence the minus one: box corners are inclusive.
constexpr Box whole{0, 0, Canvas::width - 1, Canvas::height - 1};
// Three equal channels in the middle of the range: a dimmed pixel can be told both from an
// untouched one and from black, and the background is not taken for white ink.
constexpr Colour game_grey = 0x808080;

// Holds the canvas under the prompt, the entry being edited and the view that draws both. The view
// is a member because its scroll position carries over from one draw to the next within a test;
// GoogleTest builds a new fixture for each test.
class TextEntryPrompt : public ::testing::Test {
 protected:
  TextEntryPrompt() { game.clear(game_grey); }

  // Replaces entry with a new one, so the text is drawn wholly selected with the caret at its end.
  // Tests that need another state set entry themselves and call view.draw. The canvas comes back
  // by reference, and callers measure or copy it before they draw again.
  const Canvas& draw(std::string_view text, bool caret_on = false,
                     std::string_view caption = "Profile Name:") {
    entry = TextEntry(text);
    return view.draw(game, caption, entry, caret_on);
  }

  // White anywhere but in the field: text or caret that escaped it.
  bool white_outside_field(const Canvas& c) const {
    // Wraps a single pixel as a box to reuse inside. A false result also means that caption, panel
    // and buttons put no c_white on the canvas, so giving one of them that colour would break the
    // tests that rely on this.
    for (int y = 0; y < Canvas::height; ++y)
      for (int x = 0; x < Canvas::width; ++x)
        if (c.at(x, y) == c_white && !inside(Box{x, y, x, y}, prompt_field)) return true;
    return false;
  }

  Canvas game;
  TextEntry entry;
  PromptView view;
};

TEST_F(TextEntryPrompt, FitsTheUpperHalfWithMargins) {
  EXPECT_GE(prompt_panel.x1, 4);
  // With inclusive corners, an x2 of width - 5 leaves the columns width - 4 to width - 1 free:
  // four, as on the left.
  EXPECT_LE(prompt_panel.x2, Canvas::width - 5);
  EXPECT_GE(prompt_panel.y1, 4);
  EXPECT_LT(prompt_panel.y2, Canvas::height / 2);
  for (const Box& b : {prompt_caption, prompt_field, prompt_ok, prompt_cancel})
    EXPECT_TRUE(inside(b, prompt_panel));
  // Strictly less, so the two buttons share no column and a click cannot belong to both.
  EXPECT_LT(prompt_ok.x2, prompt_cancel.x1);
}

TEST_F(TextEntryPrompt, DimsTheGameAroundThePanel) {
  const Canvas& c = draw("");
  // Column 2 lies left of the panel, whose x1 is at least 4, so this pixel shows the game and not
  // the prompt.
  const Colour outside = c.at(2, 300);
  // One channel is enough because the grey has three equal ones. The value has to land strictly
  // between 0 and 0x80: darker, but still visible.
  EXPECT_LT(outside & 0xFF, game_grey & 0xFF);
  EXPECT_GT(outside & 0xFF, 0u);
  EXPECT_EQ(game.at(2, 300), game_grey);  // the game's own canvas is left alone
}

struct CaptionCase {
  const char* caption;
  FontId font;  // the size it is drawn in
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << '"' << c.caption << '"'; }

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class TextEntryCaption : public TextEntryPrompt,
                         public ::testing::WithParamInterface<CaptionCase> {};

// Renders the caption twice, once through the prompt and once through a bare painter in the
// expected font, and compares the size of the ink. Equal width and height show that no letter was
// cut off and that the expected font was chosen.
TEST_P(TextEntryCaption, ShowsWholeCaptionInsideItsBox) {
  const CaptionCase& p = GetParam();
  const Canvas& c = draw("", false, p.caption);
  const auto shown = ink(c, prompt_caption, palette::label);
  ASSERT_TRUE(shown);
  // The same words through the painter, as a reference for their width.
  Canvas ref;
  Painter painter(ref);
  painter.set_font(p.font);
  painter.set_colour(palette::label);
  painter.text(0, 0, p.caption);
  // The reference canvas holds nothing but this text, so the whole of it can be searched.
  const auto expected = ink(ref, whole, palette::label);
  ASSERT_TRUE(expected);
  EXPECT_EQ(shown->w(), expected->w());
  EXPECT_EQ(shown->h(), expected->h());
  // Nothing of it spills out of the caption's box.
  const Box around{prompt_panel.x1, prompt_panel.y1, prompt_panel.x2, prompt_field.y1 - 1};
  // Searches the full width of the panel above the field. Label-coloured pixels to the left or
  // right of the caption's box would make this wider than the ink found inside the box.
  EXPECT_EQ(ink(c, around, palette::label)->w(), shown->w());
}

// The first three captions fit in font_pixel_16; the last one does not and has to fall back to
// font_pixel_8 rather than be cut.
INSTANTIATE_TEST_SUITE_P(TextEntry, TextEntryCaption,
                         ::testing::Values(CaptionCase{"Profile Name:", FontId::font_pixel_16},
                                           CaptionCase{"Roll Preset Name:", FontId::font_pixel_16},
                                           CaptionCase{"Resource Name 10", FontId::font_pixel_16},
                                           CaptionCase{"A caption much too long for the big font",
                                                       FontId::font_pixel_8}));

// Measures the ink of "#", "ab" and "a#b" to show that the sign takes up room like other
// characters and does not break the line.
TEST_F(TextEntryPrompt, HashIsDrawnAsACharacter) {
  const auto hash = ink(draw("#"), prompt_field, c_white);
  ASSERT_TRUE(hash) << "a lone # drew nothing";

  // The baseline without the sign. If "#" broke the line, the b would land under the a and the
  // right edge would not move out as the check below requires.
  const auto ab = ink(draw("ab"), prompt_field, c_white);
  const Canvas& c = draw("a#b");
  EXPECT_FALSE(white_outside_field(c)) << "text after # went to a second line";
  const auto a_hash_b = ink(c, prompt_field, c_white);
  ASSERT_TRUE(ab && a_hash_b);
  // The b shifts by the advance of "#", which includes the gap beside the glyph and so exceeds the
  // width of its ink.
  EXPECT_GT(a_hash_b->x2, ab->x2 + hash->w()) << "the # took no room on the line";
  EXPECT_EQ(a_hash_b->x1, ab->x1);
}

TEST_F(TextEntryPrompt, CaretBlinks) {
  // With an empty text the caret is the one white thing in the field, so its size can be read
  // straight from the ink: one column, at least 16 rows.
  const auto lit = ink(draw("", true), prompt_field, c_white);
  ASSERT_TRUE(lit);
  EXPECT_EQ(lit->w(), 1);
  EXPECT_GE(lit->h(), 16);
  EXPECT_FALSE(ink(draw("", false), prompt_field, c_white));
}

// Finds the caret by comparing two pictures of "abc", without and with it. Colour alone would not
// do, since caret and text are both white.
TEST_F(TextEntryPrompt, CaretSitsBetweenTheCharactersAroundIt) {
  // "ab" starts in the same column as "abc", so the last ink column of its b also holds for the
  // longer text.
  const int ab_end = ink(draw("ab"), prompt_field, c_white)->x2;
  Canvas plain;
  entry = TextEntry("abc");
  entry.end();  // nothing selected, so only the caret differs below
  // Copied because the view draws again below and both pictures are needed for the comparison.
  plain.copy_from(view.draw(game, "Profile Name:", entry, false));
  // The first column of the c's ink.
  int c_start = ab_end + 1;
  while (!ink(plain, Box{c_start, prompt_field.y1, c_start, prompt_field.y2}, c_white)) ++c_start;

  // Takes the caret from 3 to 2, the gap between b and c.
  entry.left();
  // The caption differs from the first picture, which does no harm: the comparison below stays
  // within the field.
  const Canvas& lit = view.draw(game, "Name:", entry, true);
  std::optional<Box> caret;
  for (int y = prompt_field.y1; y <= prompt_field.y2; ++y)
    for (int x = prompt_field.x1; x <= prompt_field.x2; ++x)
      if (lit.at(x, y) != plain.at(x, y)) {
        // The rows are taken from the first differing pixel and not updated, because the checks
        // below look at columns.
        if (!caret) caret = Box{x, y, x, y};
        caret->x1 = std::min(caret->x1, x), caret->x2 = std::max(caret->x2, x);
      }
  ASSERT_TRUE(caret);
  EXPECT_EQ(caret->x1, caret->x2);
  EXPECT_GT(caret->x1, ab_end);
  EXPECT_LT(caret->x1, c_start);
}

// A way to move the caret in a text too long for the field, and whether the beginning of the text
// should then be in view.
struct LongCase {
  const char* name;
  std::function<void(TextEntry&)> move;
  bool shows_start;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class TextEntryLongText : public TextEntryPrompt, public ::testing::WithParamInterface<LongCase> {};

TEST_P(TextEntryLongText, KeepsTextAndCaretInsideTheField) {
  // 40 wide letters, then an X: far wider than the field.
  const std::string text = std::string(40, 'W') + "X";
  entry = TextEntry(text);
  // Has to come before the draw, since drawing is where the view picks the first character to show
  // from the caret's place.
  GetParam().move(entry);
  const Canvas& c = view.draw(game, "Name:", entry, true);
  EXPECT_FALSE(white_outside_field(c));
  const auto shown = ink(c, prompt_field, c_white);
  ASSERT_TRUE(shown);
  // Leaves the outermost column on both sides of the field free of white.
  EXPECT_GE(shown->x1, prompt_field.x1 + 1);
  EXPECT_LE(shown->x2, prompt_field.x2 - 1);
  // Compares two truths: the view must start at 0 when the row says so, and must be scrolled when
  // it does not.
  EXPECT_EQ(view.first_shown() == 0, GetParam().shows_start);
  // A caret left of the first shown character would be out of sight.
  EXPECT_LE(view.first_shown(), entry.caret());
}

// The empty closure of the first row is enough, as a new entry already has its caret at the end.
INSTANTIATE_TEST_SUITE_P(TextEntry, TextEntryLongText,
                         ::testing::Values(LongCase{"CaretAtEnd", [](TextEntry&) {}, false},
                                           LongCase{"CaretAtHome", [](TextEntry& e) { e.home(); },
                                                    true},
                                           LongCase{"CaretNearStart",
                                                    [](TextEntry& e) {
                                                      // Two steps from home give caret 2, close enough to
                                                      // the start for the view to stay at 0.
                                                      e.home();
                                                      e.right();
                                                      e.right();
                                                    },
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Draws three times with the same view, because each scroll position is judged against the one the
// previous draw left behind.
TEST_F(TextEntryPrompt, ScrollsBackWhenTheCaretMovesLeftOfTheView) {
  entry = TextEntry(std::string(60, 'W'));
  entry.end();
  view.draw(game, "Name:", entry, true);
  const std::size_t at_end = view.first_shown();
  ASSERT_GT(at_end, 0u);
  // The caret ends at 60 - (at_end + 3). If at_end were 50 it would be 7, well left of the view,
  // and the next draw has to scroll back until the caret's character is the first shown.
  for (std::size_t i = 0; i < at_end + 3; ++i) entry.left();
  view.draw(game, "Name:", entry, true);
  EXPECT_EQ(view.first_shown(), entry.caret());
  // Deleting from the end fills the field again instead of leaving it half empty.
  entry.end();
  // Leaves 60 - 58 = 2 letters. They fit in the field, so the view must return to 0 instead of
  // keeping its old offset.
  for (int i = 0; i < 58; ++i) entry.backspace();
  view.draw(game, "Name:", entry, true);
  EXPECT_EQ(view.first_shown(), 0u);
}

// Compares the box of the highlight with that of the text: the highlight must reach past the
// glyphs on all four sides, yet stay in the field.
TEST_F(TextEntryPrompt, TheOpeningSelectionIsHighlightedBehindTheText) {
  const Canvas& c = draw("Make 1", true);
  const auto text = ink(c, prompt_field, c_white);
  const auto marked = ink(c, prompt_field, palette::selection);
  ASSERT_TRUE(text && marked);
  EXPECT_LT(marked->x1, text->x1);  // from the gap before the first glyph...
  EXPECT_GT(marked->x2, text->x2);  // ...to the gap after the last
  EXPECT_LT(marked->y1, text->y1);
  EXPECT_GT(marked->y2, text->y2);
  EXPECT_TRUE(inside(*marked, prompt_field));
  // With the selection a caret would hide in it: none is drawn.
  EXPECT_EQ(text->w(), ink(draw("Make 1", false), prompt_field, c_white)->w());
  // Clears the selection while the caret stays at the end, so the highlight is what changes in the
  // field.
  entry.end();
  const Canvas& moved = view.draw(game, "Name:", entry, false);
  EXPECT_FALSE(ink(moved, prompt_field, palette::selection));
  EXPECT_EQ(ink(moved, prompt_field, c_white)->x1, text->x1);  // the text did not move
}

TEST_F(TextEntryPrompt, ALongSelectionIsHighlightedOnlyInsideTheField) {
  const Canvas& c = draw(std::string(60, 'W'), false);
  // Searches the whole canvas, not the field, so that a highlight running past the field's edge is
  // found.
  const auto marked = ink(c, whole, palette::selection);
  ASSERT_TRUE(marked);
  EXPECT_TRUE(inside(*marked, prompt_field));
}

// A click in the field places the caret in the gap nearest to it: where the
// caret is drawn, x = the text's first column + the advances before it - 1.
class TextEntryClick : public TextEntryPrompt {
 protected:
  // Gives the column of the gap before code point k, or after the last one when k is the length.
  // It needs a draw beforehand for first_shown, first_column set from that picture, and a k no
  // smaller than first_shown.
  int gap_x(std::size_t k) {
    const Font& f = Font::get(FontId::font_pixel_16);
    int x = first_column - 1;
    // Starts at the first shown character, because those scrolled off to the left take no room in
    // the field.
    for (std::size_t i = view.first_shown(); i < k; ++i)
      x += f.glyph(entry.code_points()[i]).advance;
    return x;
  }
  // The test sets this from a drawn picture before it calls gap_x.
  int first_column = 0;
};

TEST_F(TextEntryClick, LandsOnTheNearestGlyphBoundary) {
  first_column = ink(draw("Mik"), prompt_field, c_white)->x1;  // "M" inks its first column
  // The gaps after M, after i and after k, where the caret would be drawn.
  const int g1 = gap_x(1), g2 = gap_x(2), g3 = gap_x(3);
  // Pairs of a click's column and the boundary it should give. The field's edges clamp to the
  // first and last gap. The last row clicks just past the middle between two gaps: with g1 at 10
  // and g2 at 14 that is 13, nearer to g2, so 2.
  const struct {
    int x;
    std::size_t at;
  } cases[] = {{prompt_field.x1, 0},
               {first_column - 1, 0},
               {first_column + 1, 0},
               {g1, 1},
               {g1 + 1, 1},
               {g2 - 1, 2},
               {g2, 2},
               {g3 - 1, 3},
               {prompt_field.x2, 3},
               {(g1 + g2) / 2 + 1, 2}};
  for (const auto& k : cases) EXPECT_EQ(view.boundary_at(entry, k.x), k.at) << "x " << k.x;
  // Joins the steps of a real click: the column becomes boundary 1, placing the caret there clears
  // the selection, and the "a" lands between M and i.
  entry.place_caret(view.boundary_at(entry, g1));
  entry.insert("a");
  EXPECT_EQ(entry.text(), "Maik");
}

TEST_F(TextEntryClick, CountsFromTheFirstGlyphShown) {
  entry = TextEntry(std::string(60, 'W'));
  view.draw(game, "Name:", entry, false);  // scrolled to the end
  ASSERT_GT(view.first_shown(), 0u);
  // The left edge means the first character in view, not the first of the text, while the right
  // edge still reaches the end at 60.
  EXPECT_EQ(view.boundary_at(entry, prompt_field.x1), view.first_shown());
  EXPECT_EQ(view.boundary_at(entry, prompt_field.x2), 60u);
  // Both corners of the field belong to it; one column or row further does not.
  EXPECT_TRUE(prompt_field_at(prompt_field.x1, prompt_field.y2));
  EXPECT_FALSE(prompt_field_at(prompt_field.x2 + 1, prompt_field.y1));
  EXPECT_FALSE(prompt_field_at(prompt_field.x1, prompt_field.y2 + 1));
}

// A point in canvas coordinates and the button that should be found there.
struct HitCase {
  int x, y;
  PromptButton button;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << '(' << c.x << ", " << c.y << ')'; }

class TextEntryHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(TextEntryHit, FindsTheButtonAtThePoint) {
  const HitCase& c = GetParam();
  EXPECT_EQ(prompt_button_at(c.x, c.y), c.button);
}

// Short names that keep the table below readable.
constexpr Box ok = prompt_ok;
constexpr Box no = prompt_cancel;
// Corners are inclusive, so the rows pair points on a button's edge with points one pixel outside
// it. The field's centre and a point off the canvas must both give none.
INSTANTIATE_TEST_SUITE_P(TextEntry, TextEntryHit,
                         ::testing::Values(HitCase{ok.x1, ok.y1, PromptButton::ok},
                                           HitCase{ok.x2, ok.y2, PromptButton::ok},
                                           HitCase{ok.x1 - 1, ok.y1, PromptButton::none},
                                           HitCase{ok.x1, ok.y1 - 1, PromptButton::none},
                                           HitCase{ok.x2 + 1, ok.y2, PromptButton::none},
                                           HitCase{ok.x2, ok.y2 + 1, PromptButton::none},
                                           HitCase{no.x1, no.y1, PromptButton::cancel},
                                           HitCase{no.x2, no.y2, PromptButton::cancel},
                                           HitCase{no.x1 - 1, no.y1, PromptButton::none},
                                           HitCase{no.x2 + 1, no.y2, PromptButton::none},
                                           HitCase{no.x2, no.y2 + 1, PromptButton::none},
                                           HitCase{prompt_field.cx(), prompt_field.cy(),
                                                   PromptButton::none},
                                           HitCase{-1, -1, PromptButton::none}));

}  // namespace
}  // namespace rollbook
