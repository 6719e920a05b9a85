/*
 * Turns a notice or a closing question into pictures laid over a copy of the game's canvas, and
 * maps presses back to what was drawn. For a notice, the text is broken into lines, the line count
 * sets the strip's height, and the strip as drawn is kept so that a later press can be tested
 * against it. The notice and the closing question are drawn into the same picture, so a canvas
 * returned for one is overwritten by the next drawing of either. The picture for a second running
 * copy is drawn into art the caller owns.
 */
#include "shell/window_notice.hpp"

#include <algorithm>
#include <string>

#include "draw/font.hpp"
#include "draw/utf8.hpp"
#include "shell/notice_choices.hpp"

namespace rollbook {

namespace {

// Both edges count as inside. A box whose x2 is less than its x1, such as {0, 0, -1, -1},
// therefore contains no point, which is how "no strip" is stored.
bool inside(const Box& b, int x, int y) { return b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2; }

// The text cut at a code point so that it fits `width` in the font, with
// "..." where it was cut.
std::string fitted(std::string_view text, FontId font, int width) {
  const Font& f = Font::get(font);
  std::u32string cps = decode_utf8(text);
  for (char32_t& c : cps)
    if (c == U'\n' || c == U'#') c = U' ';  // one line: "#" would start another
  // Text that fits is returned whole, so the dots mark a real cut.
  if (f.line_width(cps) <= width) return encode_utf8(cps);
  const std::u32string dots = U"...";
  while (!cps.empty() && f.line_width(cps + dots) > width) cps.pop_back();
  // If not even the dots fit, the loop has emptied the text and the dots are returned alone, wider
  // than asked.
  return encode_utf8(cps + dots);
}

// Top and bottom, between the strip's edge and its text.
constexpr int strip_padding = 4;

}  // namespace

// Works in code points so that a break cannot split a character. Finished lines gather in `lines`,
// the line being filled in `line` and the letters since the last blank in `word`.
std::vector<std::string> notice_lines(std::string_view text, int width, int max_lines) {
  const Font& f = Font::get(notice_font);
  std::vector<std::u32string> lines;
  std::u32string line, word;
  // A word goes on the line if it fits there, else on a new one; a word
  // wider than a whole line is broken where it reaches the edge.
  const auto put_word = [&] {
    // Blanks in a row, or a blank beside a newline, arrive here with no word and leave no mark on
    // the line.
    if (word.empty()) return;
    // The joining blank is measured too, so a word that fits without it but not with it goes to a
    // new line.
    if (!line.empty() && f.line_width(line + U' ' + word) <= width) {
      line += U' ' + word;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      for (char32_t c : word) {
        // An empty line takes its first character whatever its width, so a very narrow `width`
        // still makes progress instead of pushing empty lines.
        if (!line.empty() && f.line_width(line + c) > width) {
          lines.push_back(line);
          line.clear();
        }
        line += c;
      }
    }
    word.clear();
  };
  bool any = false;
  for (char32_t c : decode_utf8(text)) {
    any = true;
    if (c == U'\n') {
      put_word();
      // Pushed even when empty, so "a\n\nb" keeps its blank row and gives three lines, while the
      // newline ending "a\n" adds none.
      lines.push_back(line);
      line.clear();
    } else if (c == U' ' || c == U'\t' || c == U'#') {  // "#" would start a line of the painter's
      put_word();
    } else {
      word += c;
    }
    if (static_cast<int>(lines.size()) > max_lines) break;  // enough to know it is cut
  }
  // The last word has no blank after it to put it on the line, so it is put here.
  put_word();
  if (any && !line.empty()) lines.push_back(line);
  std::vector<std::string> out;
  const std::u32string dots = U"...";
  for (std::size_t i = 0; i < lines.size() && static_cast<int>(out.size()) < max_lines; ++i) {
    std::u32string l = lines[i];
    // Reached at the last allowed line while more text remains. With a maximum of 12 that is when
    // 11 lines are out and a 13th exists; characters are dropped until the dots fit as well.
    if (static_cast<int>(out.size()) + 1 == max_lines && i + 1 < lines.size()) {
      while (!l.empty() && f.line_width(l + dots) > width) l.pop_back();
      l += dots;
    }
    out.push_back(encode_utf8(l));
  }
  return out;
}

// Grows by moving the top edge and keeping the bottom. With 44 rows needed the top is 479 - 44 + 1
// = 436.
Box notice_strip_for(int lines) {
  const int needed = lines * Font::get(notice_font).line_height() + 2 * strip_padding;
  const int rows = std::max(notice_strip.h(), needed);
  return {notice_strip.x1, notice_strip.y2 - rows + 1, notice_strip.x2, notice_strip.y2};
}

// The boxes do not overlap, so the order of the tests does not matter. A press in a gap, such as x
// = 88 between Save and Discard, answers none.
CloseAnswer close_answer_at(int x, int y) {
  if (inside(close_save, x, y)) return CloseAnswer::save;
  if (inside(close_discard, x, y)) return CloseAnswer::discard;
  if (inside(close_cancel, x, y)) return CloseAnswer::cancel;
  return CloseAnswer::none;
}

bool on_notice_strip(int x, int y) { return inside(notice_strip, x, y); }

// The picture and its labels are both cleared first, so art used before leaves nothing behind. The
// reference returned points into `art` and lives as long as it does.
const Canvas& already_running_picture(RoomArt& art) {
  art.picture.clear(palette::background);
  art.labels.clear();
  ArtPen pen(art);
  const Box panel{4, 4, Canvas::width - 5, running_rows - 5};
  pen.fill(panel, palette::panel);
  pen.frame(panel, palette::border);
  pen.label({12, 10, 243, 25}, "Rollbook is already running.", FontId::font_pixel_8, c_white);
  pen.label({12, 26, 243, 41}, "One copy at a time keeps the save whole.", FontId::font_pixel_8);
  const Box ok{100, 48, 155, 69};
  pen.button(ok);
  pen.label(ok, "OK", FontId::font_pixel_8, c_white);
  return art.picture;
}

const Canvas& WindowOverlay::with_notice(const Canvas& game, const Notice& n, bool can_undo) {
  // Reset before the early return, so that once a notice is gone a press on its old place no
  // longer counts as on it.
  strip_ = {0, 0, -1, -1};
  if (n.text.empty()) return game;
  Canvas& c = art_.picture;
  c.copy_from(game);
  art_.labels.clear();
  ArtPen pen(art_);
  // The text left of the Undo button or the choices, as many lines as it needs.
  const int right = can_undo             ? notice_undo.x1 - 6
                    : !n.choices.empty() ? notice_choices_left(n) - 6
                                         : notice_strip.x2 - 4;
  // The label runs from x = 4 to `right`, and the text is broken two pixels narrower than that.
  // Beside Undo, `right` is 196 - 6 = 190 and the width 190 - 4 + 1 - 2 = 185.
  const std::vector<std::string> lines = notice_lines(n.text, right - 4 + 1 - 2);
  const Box strip = notice_strip_for(static_cast<int>(lines.size()));
  strip_ = strip;
  pen.fill(strip, palette::panel);
  // A box one row high: the border along the strip's top edge.
  pen.fill({strip.x1, strip.y1, strip.x2, strip.y1}, palette::border);
  const Colour ink = n.is_error ? 0xFF9A8A : c_white;
  // A single line gets the strip's height as its label box; several lines are stacked from the top
  // padding, one line height apart, matching the sum in notice_strip_for.
  if (lines.size() == 1) {
    pen.label({4, strip.y1 + 2, right, strip.y2}, lines[0], notice_font, ink, h_left);
  } else {
    const int h = Font::get(notice_font).line_height();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int top = strip.y1 + strip_padding + static_cast<int>(i) * h;
      pen.label({4, top, right, top + h - 1}, lines[i], notice_font, ink, h_left);
    }
  }
  if (can_undo) {
    pen.button(notice_undo);
    pen.label(notice_undo, "Undo", FontId::font_pixel_8, c_white);
  }
  draw_notice_choices(pen, n);
  return c;
}

bool WindowOverlay::on_notice(int x, int y) const { return inside(strip_, x, y); }

const Canvas& WindowOverlay::close_question(const Canvas& game, std::string_view question) {
  Canvas& c = art_.picture;
  c.copy_from(game);
  art_.labels.clear();
  // Dimmed before the panel is drawn, so the panel, the question and the buttons keep their full
  // colours.
  c.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, 0x000000, 0.6);
  ArtPen pen(art_);
  pen.fill(close_panel, palette::panel);
  pen.frame(close_panel, palette::border);
  pen.label(close_text, fitted(question, FontId::font_pixel_8, close_text.w()),
            FontId::font_pixel_8, c_white);
  // The same boxes that close_answer_at tests, so a button is pressed where it is seen.
  const struct {
    Box box;
    const char* word;
  } buttons[] = {{close_save, "Save"}, {close_discard, "Discard"}, {close_cancel, "Cancel"}};
  for (const auto& b : buttons) {
    pen.button(b.box);
    pen.label(b.box, b.word, FontId::font_pixel_8, c_white);
  }
  return c;
}

}  // namespace rollbook
