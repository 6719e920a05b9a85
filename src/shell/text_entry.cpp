#include "shell/text_entry.hpp"

#include <algorithm>

#include "draw/font.hpp"
#include "draw/utf8.hpp"

namespace rollbook {

TextEntry::TextEntry(std::string_view initial) {
  insert(initial);
  anchor_ = 0;
}

bool TextEntry::drop_selection() {
  if (!has_selection()) return false;
  const std::size_t from = selection_start();
  cps_.erase(from, selection_end() - from);
  caret_ = anchor_ = from;
  return true;
}

bool TextEntry::move_to(std::size_t at) {
  if (at > cps_.size()) at = cps_.size();
  const bool changed = at != caret_ || has_selection();
  caret_ = anchor_ = at;
  return changed;
}

bool TextEntry::insert(std::string_view utf8) {
  if (utf8.empty()) return false;
  drop_selection();
  const std::u32string add = decode_utf8(utf8);  // one U+FFFD per bad byte
  cps_.insert(caret_, add);
  caret_ += add.size();
  anchor_ = caret_;
  return true;
}

bool TextEntry::backspace() {
  if (drop_selection()) return true;
  if (caret_ == 0) return false;
  cps_.erase(--caret_, 1);
  anchor_ = caret_;
  return true;
}

bool TextEntry::erase() {
  if (drop_selection()) return true;
  if (caret_ >= cps_.size()) return false;
  cps_.erase(caret_, 1);
  return true;
}

bool TextEntry::left() {
  if (has_selection()) return move_to(selection_start());
  return caret_ > 0 && move_to(caret_ - 1);
}

bool TextEntry::right() {
  if (has_selection()) return move_to(selection_end());
  return move_to(caret_ + 1);
}

bool TextEntry::home() { return move_to(0); }

bool TextEntry::end() { return move_to(cps_.size()); }

bool TextEntry::select_all() {
  const bool changed = anchor_ != 0 || caret_ != cps_.size();
  anchor_ = 0;
  caret_ = cps_.size();
  return changed;
}

bool TextEntry::place_caret(std::size_t at) { return move_to(at); }

std::string TextEntry::text() const { return encode_utf8(cps_); }

PromptButton prompt_button_at(int x, int y) {
  const auto in = [&](const Box& b) { return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2; };
  if (in(prompt_ok)) return PromptButton::ok;
  if (in(prompt_cancel)) return PromptButton::cancel;
  return PromptButton::none;
}

bool prompt_field_at(int x, int y) {
  return x >= prompt_field.x1 && x <= prompt_field.x2 && y >= prompt_field.y1 &&
         y <= prompt_field.y2;
}

namespace {

constexpr FontId field_font = FontId::font_pixel_16;
constexpr Colour field_ink = c_white;
// The text's room inside the field's frame.
constexpr int text_left = prompt_field.x1 + 5;
constexpr int text_right = prompt_field.x2 - 4;
constexpr int text_room = text_right - text_left + 1;

int advances(const Font& f, std::u32string_view cps) {
  int w = 0;
  for (char32_t cp : cps) w += f.glyph(cp).advance;
  return w;
}

// Glyph by glyph, so "#" shows as itself: the painter would start a new line
// there. Stops before the first glyph that would cross `right`.
void draw_run(Canvas& c, const Font& f, int x, int top, int right, std::u32string_view cps,
              Colour colour) {
  for (char32_t cp : cps) {
    const BakedGlyph& g = f.glyph(cp);
    if (x + g.ink_w - 1 > right) return;
    if (g.ink_w > 0) c.mask(x, top, g.mask.data(), g.ink_w, f.line_height(), colour, 256);
    x += g.advance;
  }
}

}  // namespace

std::size_t PromptView::boundary_at(const TextEntry& entry, int x) const {
  // The gap before code point k is drawn at text_left + (advances from first_ to k) - 1.
  const Font& f = Font::get(field_font);
  const std::u32string& cps = entry.code_points();
  std::size_t k = std::min(first_, cps.size());
  int gap = text_left - 1;
  while (k < cps.size()) {
    const int next = gap + f.glyph(cps[k]).advance;
    if (x - gap <= next - x) break;  // nearer this gap than the next (ties go left)
    gap = next;
    ++k;
    if (gap > text_right) break;  // nothing shown beyond the field
  }
  return k;
}

void PromptView::scroll_to(const TextEntry& entry) {
  // Walks only as far as the field is wide: a pasted text may be very long.
  const Font& f = Font::get(field_font);
  const std::u32string& cps = entry.code_points();
  const auto adv = [&](std::size_t i) { return f.glyph(cps[i]).advance; };
  const std::size_t caret = entry.caret();
  if (first_ > caret) first_ = caret;
  // The caret stays inside the field...
  std::size_t start = caret;
  for (int w = 0; start > 0 && w + adv(start - 1) <= text_room;) w += adv(--start);
  if (first_ < start) first_ = start;
  // ...and the field stays full when the end of the text would leave it half empty.
  int tail = 0;
  for (std::size_t i = first_; i < cps.size() && tail <= text_room; ++i) tail += adv(i);
  while (first_ > 0 && tail + adv(first_ - 1) <= text_room) tail += adv(--first_);
}

const Canvas& PromptView::draw(const Canvas& under, std::string_view caption,
                               const TextEntry& entry, bool caret_on) {
  Canvas& c = art_.picture;
  c.copy_from(under);
  art_.labels.clear();
  c.fill({0, 0, Canvas::width - 1, Canvas::height - 1}, 0x000000, 0.6);

  ArtPen pen(art_);
  pen.fill(prompt_panel, palette::panel);
  pen.frame(prompt_panel, palette::border);

  // The caption in the big font when it fits, else the small one.
  const std::u32string cap = decode_utf8(caption);
  const Font* cf = &Font::get(FontId::font_pixel_16);
  if (cf->line_width(cap) > prompt_caption.w()) cf = &Font::get(FontId::font_pixel_8);
  draw_run(c, *cf, prompt_caption.x1, prompt_caption.cy() - cf->line_height() / 2,
           prompt_caption.x2, cap, palette::label);

  pen.fill(prompt_field, palette::background);
  pen.frame(prompt_field, palette::border);
  scroll_to(entry);
  const Font& f = Font::get(field_font);
  const int top = prompt_field.cy() - f.line_height() / 2;
  const std::u32string_view cps = entry.code_points();
  if (entry.has_selection() && entry.selection_end() > first_) {
    // The highlight spans the selected glyphs from gap to gap.
    const std::size_t from = std::max(entry.selection_start(), first_);
    const int x1 = text_left + advances(f, cps.substr(first_, from - first_)) - 1;
    const int x2 = text_left + advances(f, cps.substr(first_, entry.selection_end() - first_)) - 1;
    c.fill({x1, prompt_field.y1 + 4, std::min(x2, text_right + 1), prompt_field.y2 - 4},
           palette::selection);
  }
  draw_run(c, f, text_left, top, text_right, cps.substr(first_), field_ink);
  if (caret_on && !entry.has_selection()) {
    // In the gap just before the character after the caret.
    const int x = text_left + advances(f, cps.substr(first_, entry.caret() - first_)) - 1;
    c.fill({x, prompt_field.y1 + 6, x, prompt_field.y2 - 6}, field_ink);
  }

  pen.button(prompt_ok);
  pen.label(prompt_ok, "OK", FontId::font_pixel_16);
  pen.button(prompt_cancel);
  pen.label(prompt_cancel, "Cancel", FontId::font_pixel_16);
  return c;
}

}  // namespace rollbook
