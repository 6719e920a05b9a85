// object_banner: sets the banner up once, centred along the display's bottom
// edge, and then does nothing; the game never reads anything back from it.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

// The service's banner kind the program asks for.
inline constexpr int banner_kind = 6;

class ObjectBanner : public Component {
 public:
  ObjectBanner() { set_whole_run(); }
  void create(Game& g) override;
};

}  // namespace rollbook
