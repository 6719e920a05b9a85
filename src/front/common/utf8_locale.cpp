#include "front/common/utf8_locale.hpp"

#include <clocale>
#include <cstring>
#include <initializer_list>

#if defined(__unix__)
#include <langinfo.h>
#endif

namespace rollbook {

namespace {

bool utf8_now() {
#if defined(__unix__)
  const char* set = nl_langinfo(CODESET);
  return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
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
