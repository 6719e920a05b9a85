/*
 * Mirrors the game's notice to stderr and the window title, once per version.
 */
#include "front/sdl/sdl_notice.hpp"

#include <cstdio>
#include <string>

namespace rollbook::sdl {

void NoticeShown::update(SDL_Window* window, const Notice& notice) {
  // Version 0 counts as already shown, since version_ starts there.
  if (notice.version == version_) return;
  version_ = notice.version;
  if (!notice.text.empty()) std::fprintf(stderr, "rollbook: %s\n", notice.text.c_str());
  const std::string title =
      notice.text.empty() ? std::string("Rollbook") : "Rollbook - " + notice.text;
  SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace rollbook::sdl
