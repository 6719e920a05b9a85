// The page's dice: clock-seeded, with a call the browser tests use to set
// the values of the next dice (window.rollbookDice([20, 1, ...])). It only
// decides dice values, and nothing calls it but a test.
#pragma once

#include "platform/queued_random.hpp"

namespace rollbook::web {

// Hands the page window.rollbookDice, which sets the next values of `dice`.
void offer_dice(QueuedRandom& dice);

}  // namespace rollbook::web
