// A prompt that tells a cancelled ask from an answer, for the keys that ask
// and do nothing when the player backs out.
#pragma once

#include "platform/services.hpp"

namespace rollbook {

struct AskingPrompt : Prompt {
  // The last ask ended by Cancel, Escape or a quit, not by OK.
  virtual bool cancelled() const = 0;
};

}  // namespace rollbook
