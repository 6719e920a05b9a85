// The game's parts that tests reach into past the face.
#pragma once

#include "front/headless/headless.hpp"
#include "presets/make_master.hpp"

namespace rollbook::parts {

inline ObjectMakeMaster& master(headless::Harness& h) { return *h.find<ObjectMakeMaster>(); }

}  // namespace rollbook::parts
