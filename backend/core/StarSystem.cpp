/*
 * Derives a star slot's state and countdown from its stored timestamps and the caller's clock,
 * storing neither.
 */
#include "backend/core/StarSystem.h"

#include <algorithm>

namespace sf::backend
{

eSlotState SlotState(const StarSlot& slot, const Content& content, std::int64_t nowMs)
{
    const SlotChestConfig* chest = content.FindSlotChest(slot.chestId);
    // A slot without both timestamps has not started, so its stars decide; an unknown chest counts
    // as Unacquired.
    if (!slot.unlockStartedAt || !slot.unlockEndsAt)
    {
        return chest && slot.stars >= chest->requiredStars ? eSlotState::Locked : eSlotState::Unacquired;
    }
    return nowMs < *slot.unlockEndsAt ? eSlotState::Unlocking : eSlotState::Ready;
}

Json StarSystemJson(const std::vector<StarSlot>& slots, std::int64_t nowMs)
{
    Json list = Json::array();
    for (const StarSlot& slot : slots)
    {
        std::int64_t remaining = -1;
        if (slot.unlockStartedAt && slot.unlockEndsAt)
        {
            const std::int64_t leftMs = std::max<std::int64_t>(*slot.unlockEndsAt - nowMs, 0);
            // Rounds up to whole seconds: 1 ms left shows 1, 1001 ms shows 2, and 0 only once the
            // timer has ended.
            remaining = (leftMs + 999) / 1000;
        }
        list.push_back(Json{{"chestId", slot.chestId},
                            {"stars", ClampToInt32(slot.stars)},
                            {"remainingUnlockTime", ClampToInt32(remaining)}});
    }
    return Json{{"slots", std::move(list)}};
}

} // namespace sf::backend
