#include "front/common/utf8_locale.hpp"

#include <clocale>
#include <cwchar>
#include <initializer_list>

namespace rollbook {

namespace {

bool utf8_now() {
#if defined(__unix__)
  // "é" read as one character of two bytes: the character type is UTF-8.
  std::mbstate_t state{};
  wchar_t c = 0;
  return std::mbrtowc(&c, "\xc3\xa9", 2, &state) == 2 && c == 0xE9;
#else
  return true;  // other systems take titles as UTF-8 (SDL converts them itself)
#endif
}

}  // namespace

bool use_utf8_characters() {
  if (std::setlocale(LC_CTYPE, "") && utf8_now()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) && utf8_now()) return true;
  std::setlocale(LC_CTYPE, "C");
  return false;
}

}  // namespace rollbook
