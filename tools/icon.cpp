// Renders the app's icon with our renderer and writes it as PNGs, one per
// size, each design pixel a square block:
//
//   rollbook_icon OUT_DIR      writes OUT_DIR/icon-192.png and icon-512.png
//
// The committed files in assets/icons/ come from this tool, then made
// palette PNGs without loss (a tenth of the bytes; ctest checks the pixels)
// and squeezed by zopfli's PNG encoder, lossless too (another half):
//
//   convert icon-192.png -strip PNG8:icon-192.png        (ImageMagick)
//   zopflipng -y -m icon-192.png icon-192.png            (Debian's zopfli)
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include "draw/app_icon.hpp"

using namespace rollbook;

namespace {

bool write_icon(const Canvas& design, int size, const std::string& path) {
  const int block = size / app_icon_cells;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Colour c = design.at(x / block, y / block);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(c >> 16);
      p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c);
      p[3] = 255;
    }
  return stbi_write_png(path.c_str(), size, size, 4, px.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rollbook_icon OUT_DIR\n");
    return 2;
  }
  Canvas design;
  draw_app_icon(design, 0, 0, 1);
  for (int size : {192, 512}) {
    const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
    if (!write_icon(design, size, path)) {
      std::fprintf(stderr, "rollbook_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
