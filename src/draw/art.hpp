// The screens' art: one palette, a few drawing verbs, and a note of every word
// the art prints with the box it must fit in (the tests hold the art to it).
#pragma once

#include <string>
#include <vector>

#include "draw/canvas.hpp"
#include "draw/painter.hpp"

namespace rollbook {

namespace palette {
inline constexpr Colour background = 0x141821;
inline constexpr Colour panel = 0x1f2532;
inline constexpr Colour face = 0x2b3345;
inline constexpr Colour border = 0x4a5570;
inline constexpr Colour highlight = 0x5d6a88;
inline constexpr Colour label = 0x9aa6bf;
inline constexpr Colour face_lit = 0x3c4762;  // the tab of the screen shown
inline constexpr Colour accent = 0x00FF00;
inline constexpr Colour selection = 0x3b5f9e;  // behind selected text, white on it
}  // namespace palette

// A word of the art and the box it must stay inside.
struct ArtLabel {
  std::string text;
  FontId font;
  Box box;
  Box ink;  // where it was drawn
};

// A screen's art, drawn once and then copied under every frame.
struct RoomArt {
  Canvas picture;
  std::vector<ArtLabel> labels;
};

class ArtPen {
 public:
  explicit ArtPen(RoomArt& art) : art_(art), p_(art.picture) {}

  Painter& painter() { return p_; }
  void fill(Box b, Colour c) { art_.picture.fill(b, c); }
  void frame(Box b, Colour c);           // a one-pixel outline
  void panel(Box b);                     // a bounded area for live values
  void button(Box b, bool lit = false);  // a pressable face: border, face, top highlight
  // A word centred in (or aligned inside) its box, in the label colour unless told.
  void label(Box box, const std::string& text, FontId font, Colour c = palette::label,
             int halign = h_centre);
  // A plus or minus sign drawn as bars, centred in the box.
  void sign(Box b, bool plus, Colour c = c_white);

 private:
  RoomArt& art_;
  Painter p_;
};

}  // namespace rollbook
