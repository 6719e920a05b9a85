/*
 * Draws what the desktop window shows over the game or in its place, and tells which button or
 * strip a press lands on. Drawing and hit tests read the same boxes, so what is seen and what is
 * pressed agree. Both overlay methods draw into one shared picture, so the canvas they return
 * holds only until the next of them draws.
 */
#include "front/sdl/window_notice.hpp"

#include <string>

#include "draw/font.hpp"
#include "draw/utf8.hpp"
#include "front/sdl/notice_choices.hpp"

namespace rollbook {

namespace {

bool inside(const Box& b, int x, int y) { return b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2; }

// The text cut at a code point so that it fits `width` in the font, with
// "..." where it was cut.
std::string fitted(std::string_view text, FontId font, int width) {
  const Font& f = Font::get(font);
  std::u32string cps = decode_utf8(text);
  for (char32_t& c : cps)
    if (c == U'\n' || c == U'#') c = U' ';  // one line: "#" would start another
  if (f.line_width(cps) <= width) return encode_utf8(cps);
  // The dots count towards the width while characters drop off the end; in a box too narrow even
  // for them, the dots alone come back.
  const std::u32string dots = U"...";
  while (!cps.empty() && f.line_width(cps + dots) > width) cps.pop_back();
  return encode_utf8(cps + dots);
}

}  // namespace

// Edges count as inside: x 85 still hits Save, while 86 to 92, the gap before Discard, gives none.
CloseAnswer close_answer_at(int x, int y) {
  if (inside(close_save, x, y)) return CloseAnswer::save;
  if (inside(close_discard, x, y)) return CloseAnswer::discard;
  if (inside(close_cancel, x, y)) return CloseAnswer::cancel;
  return CloseAnswer::none;
}

bool on_notice_strip(int x, int y) { return inside(notice_strip, x, y); }

const Canvas& already_running_picture(RoomArt& art) {
  art.picture.clear(palette::background);
  art.labels.clear();
  ArtPen pen(art);
  // Box edges are inclusive, so 80 rows put the bottom edge at 75 and leave a margin of 4 pixels.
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
  if (n.text.empty()) return game;
  Canvas& c = art_.picture;
  c.copy_from(game);
  art_.labels.clear();
  ArtPen pen(art_);
  pen.fill(notice_strip, palette::panel);
  pen.fill({notice_strip.x1, notice_strip.y1, notice_strip.x2, notice_strip.y1}, palette::border);
  // With Undo at x 196 the text ends at 190, clear of the button; with neither Undo nor choices it
  // runs to 251.
  const int right = can_undo             ? notice_undo.x1 - 6
                    : !n.choices.empty() ? notice_choices_left(n) - 6
                                         : notice_strip.x2 - 4;
  const Box text_box{4, notice_strip.y1 + 2, right, notice_strip.y2};
  const Colour ink = n.is_error ? 0xFF9A8A : c_white;
  pen.label(text_box, fitted(n.text, FontId::font_pixel_8, text_box.w()), FontId::font_pixel_8, ink,
            h_left);
  if (can_undo) {
    pen.button(notice_undo);
    pen.label(notice_undo, "Undo", FontId::font_pixel_8, c_white);
  }
  draw_notice_choices(pen, n);
  return c;
}

const Canvas& WindowOverlay::close_question(const Canvas& game, std::string_view question) {
  Canvas& c = art_.picture;
  c.copy_from(game);
  art_.labels.clear();
  // Dimmed before the panel is drawn, or the panel and its buttons would darken as well.
  c.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, 0x000000, 0.6);
  ArtPen pen(art_);
  pen.fill(close_panel, palette::panel);
  pen.frame(close_panel, palette::border);
  pen.label(close_text, fitted(question, FontId::font_pixel_8, close_text.w()),
            FontId::font_pixel_8, c_white);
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
