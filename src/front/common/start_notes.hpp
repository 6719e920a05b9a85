// What a front end says once the game is made, before the first frame: a
// save in place that was cut short and put back, and where it saves (or that
// it cannot). Each goes to the notice unless a warning came first (an
// unread file's), and to stderr.
#pragma once

#include <string>

#include "app/front_end.hpp"

namespace rollbook {

// `put_back`: what the sweep of temporary files said; `place_note`: what the
// choice of the data folder said; `saves`: there is a place to save in.
void say_start_notes(GameFace& face, const std::string& put_back, const std::string& place_note,
                     bool saves);

}  // namespace rollbook
