#pragma once

#include <algorithm>
#include <cstdint>

#include "core/SaveMembers.h"

namespace icefish {

// The game's one way to add to or take from a saved count or currency: the result stops at the
// ends of the member's own range in the member list (SaveRangeOf), so that any save the load
// accepts plays on into a save it accepts again. A count at the int limit stays there instead of
// wrapping to a negative that the next start would refuse; a price taken from too little leaves
// the bottom of the range, not less.
inline void AddWithin(int& value, std::int64_t delta, SaveRange range) {
    const std::int64_t sum = std::int64_t{value} + delta;
    value = static_cast<int>(std::clamp<std::int64_t>(sum, range.lo, range.hi));
}

}  // namespace icefish
