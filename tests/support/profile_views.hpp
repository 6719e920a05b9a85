// What the profile tests read off the stats screen and the file, and the
// file with two saved profiles they start from.
#pragma once

#include <string>

#include "front/headless/headless.hpp"
#include "savefile/ini_file.hpp"
#include "support/presses.hpp"

namespace rollbook::profile_views {

using headless::Harness;

// The stats screen, its press flashes gone.
inline void go_stats(Harness& h) {
  presses::stats(h);
  h.frames(20);
}

inline std::string drawn_at(Harness& h, int x, int y) {
  const auto t = h.text_at(x, y);
  return t ? t->text : "<none>";
}

// What the profile tab, the reset button and the name field show.
inline std::string tab_number(Harness& h) { return drawn_at(h, 49, 11); }
inline std::string reset_number(Harness& h) { return drawn_at(h, 48, 40); }
inline std::string shown_name(Harness& h) { return drawn_at(h, 65, 40); }

inline IniFile stored(const Harness& h) { return IniFile::parse(h.store.bytes.value_or("")); }

// A file with profiles 1 and 2 saved, each with values of its own.
inline const std::string two_profiles =
    "[Save]\nprofile=1\n"
    "[Save1]\nprofilename1=\"Aria\"\nstrength=14\nhitdice=10\nprof3=1\nmake1name=\"Bow\"\n"
    "rn1=\"Arrows\"\nrq1=20\n"
    "[Save2]\nprofilename2=\"Brom\"\nstrength=18\nhitdice=12\nprof5=1\nmake1name=\"Axe\"\n";

}  // namespace rollbook::profile_views
