// The star-system slots as the server sees them: which state a slot is in on the server clock, and the slot list
// the client reads.
#pragma once

#include "backend/core/Content.h"
#include "backend/core/Json.h"
#include "backend/core/PlayerData.h"

#include <cstdint>
#include <vector>

namespace sf::backend
{

enum class eSlotState
{
    Unacquired,
    Locked,
    Unlocking,
    Ready
};

// A claim is accepted this long before the timer ends, so a client clock slightly ahead is not refused.
inline constexpr std::int64_t kSlotClaimGraceMs = 1000;

eSlotState SlotState(const StarSlot& slot, const Content& content, std::int64_t nowMs);

// {"slots": [{"chestId", "stars", "remainingUnlockTime"}...]}, remainingUnlockTime -1 when not started.
Json StarSystemJson(const std::vector<StarSlot>& slots, std::int64_t nowMs);

} // namespace sf::backend
