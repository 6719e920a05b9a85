#include "front/sdl/sdl_title.hpp"

#include "app/front_end.hpp"
#include "front/common/latin1.hpp"

#if ROLLBOOK_X11_TITLE
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace rollbook::sdl {

namespace {

#if ROLLBOOK_X11_TITLE
void write_x11_title(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* d = info.info.x11.display;
  const Window w = info.info.x11.window;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const int n = static_cast<int>(utf8.size());
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                  8, PropModeReplace, bytes, n);
  // STRING where Latin-1 holds every character, else COMPOUND_TEXT.
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty prop{};
  if (Xutf8TextListToTextProperty(d, list, 1, XStdICCTextStyle, &prop) == Success) {
    XSetWMName(d, w, &prop);
    XFree(prop.value);
  } else {
    const std::string l1 = latin1(utf8);
    XChangeProperty(d, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(l1.data()), static_cast<int>(l1.size()));
  }
  XFlush(d);
}
#endif

}  // namespace

void set_window_title(SDL_Window* window, const std::string& text) {
  // A preset's name in the newest result can hold any bytes.
  const std::string utf8 = valid_utf8(text);
  SDL_SetWindowTitle(window, utf8.c_str());
#if ROLLBOOK_X11_TITLE
  // SDL's own writing of the two depends on the locale; these do not.
  write_x11_title(window, utf8);
#endif
}

}  // namespace rollbook::sdl
