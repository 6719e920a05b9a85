// object_loader: the start-up load of the saved profile's character values,
// over the start values and before the preset manager is made.
#pragma once

#include "shell/component.hpp"

namespace rollbook {

// The background; it has no handlers.
class ObjectBg : public Component {
 public:
  int x = 0, y = 0;
};

class ObjectLoader : public Component {
 public:
  void create(Game& g) override;
};

}  // namespace rollbook
