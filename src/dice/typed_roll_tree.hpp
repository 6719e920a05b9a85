// The value of a typed roll's tree over its terms' values: what the reader
// needs to refuse a division by a constant zero, and the roller for the
// total.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dice/typed_roll.hpp"

namespace rollbook {

// The value of a subtree over its terms' values (`leaf`, one per term);
// false once a division by zero or a value beyond 10^15 either way is met,
// and `why` says which.
bool evaluate_typed(const TypedRoll& r, int node, const std::vector<std::int64_t>& leaf,
                    std::int64_t& v, std::string& why);

// Whether a term with dice stands anywhere below the node.
bool subtree_has_dice(const TypedRoll& r, int node);

}  // namespace rollbook
