#include "front/common/start_notes.hpp"

#include <cstdio>

namespace rollbook {

void say_start_notes(GameFace& face, const std::string& put_back, const std::string& place_note,
                     bool saves) {
  // A save in place cut short and put back: said, unless a warning came first.
  if (!put_back.empty()) {
    std::fprintf(stderr, "rollbook: %s\n", put_back.c_str());
    if (face.notice().text.empty()) face.tell(put_back);
  }
  // Where it saves, or that it cannot; an unread file's warning goes first.
  if (!place_note.empty()) {
    // An error notice goes to stderr when shown; this one is not an error.
    if (saves) std::fprintf(stderr, "rollbook: %s\n", place_note.c_str());
    if (face.notice().text.empty()) face.tell(place_note, !saves);
  }
}

}  // namespace rollbook
