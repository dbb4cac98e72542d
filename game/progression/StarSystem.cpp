/*
 * Turns the backend's star system JSON into records and works out what each chest slot shows. A
 * slot's state is computed on demand from its stars, its remaining time and the moment it was
 * read, so it can pass from unlocking to ready without a new answer from the server. Display
 * copies for the animation carry a forced state instead, which bypasses that calculation.
 */
#include "game/progression/StarSystem.h"

#include "engine/core/DebugEx.h"
#include "engine/core/EnumNames.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

namespace sf
{
namespace
{
// Listed in the order of the enum's values, None = 0 to Ready = 4; a new state needs its name at
// the matching position.
constexpr const char* kSlotStateNames[] = {"None", "Unacquired", "Locked", "Unlocking", "Ready"};
}

std::string_view ToText(eStarSystemSlotState state)
{
    return NameOfEnum(kSlotStateNames, state);
}

bool EnumFromText(std::string_view text, eStarSystemSlotState& out)
{
    return EnumOfName(kSlotStateNames, text, out);
}

void ReadServerValue(const Json& value, SlotChestInfo& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "requiredStars", out.requiredStars);
    ServerJson::Read(value, "unlockTimeSeconds", out.unlockTimeSeconds);
}

void ReadServerValue(const Json& value, StarSystemInfo& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "slotCount", out.slotCount);
    // Replaces the whole chest list. A bad value inside it is reported with its path, such as
    // "slotChests.<chest id>.requiredStars: ...".
    ServerJson::Read(value, "slotChests", out.slotChests);
}

eStarSystemSlotState UserStarSystemSlot::state(const StarSystemInfo* info) const
{
    // None doubles as "not forced", so a slot built with None calculates its state like one read
    // from the server.
    return _forcedState != eStarSystemSlotState::None ? _forcedState : CalculateSlotState(info);
}

eStarSystemSlotState UserStarSystemSlot::CalculateSlotState(const StarSystemInfo* info) const
{
    // No info at all and an unknown chest id both end up as null and share the fallback below.
    const SlotChestInfo* chest = info != nullptr ? info->GetSlotChest(_chestId) : nullptr;
    if (chest == nullptr)
    {
        // Every reader of slot state (hub, star-slot screen, requirements) would fail on it otherwise.
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("StarSystem: chest '{}' has no slot settings; shown as unacquired", _chestId));
        return eStarSystemSlotState::Unacquired;
    }
    // Stars are tested before the timer: a chest with 3 of 5 stars is unacquired even if a
    // remaining time is set.
    if (_stars != chest->requiredStars)
        return eStarSystemSlotState::Unacquired;
    // Must come before the clock test: -1 would give an unlock time one second before the read,
    // and the slot would show as ready.
    if (_remainingUnlockTime == -1)
        return eStarSystemSlotState::Locked;
    // The exact unlock moment already counts as ready. A slot read at 12:00:00 with 90 seconds
    // left is ready from 12:01:30.
    if (UtcClock::Now() >= GetUnlockDateTime())
        return eStarSystemSlotState::Ready;
    return eStarSystemSlotState::Unlocking;
}

UtcClock::TimePoint UserStarSystemSlot::GetUnlockDateTime() const
{
    return _createdTimestamp + std::chrono::seconds(_remainingUnlockTime);
}

void ReadServerValue(const Json& value, UserStarSystemSlot& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "chestId", out._chestId);
    ServerJson::Read(value, "stars", out._stars);
    ServerJson::Read(value, "remainingUnlockTime", out._remainingUnlockTime);
    // The remaining seconds count from this answer, so each read restamps the slot; an old stamp
    // with a new remainder would give the wrong unlock time.
    out._createdTimestamp = UtcClock::Now();
    // Drops a state forced earlier on a reused object, so that the fresh data decides.
    out._forcedState = eStarSystemSlotState::None;
}

bool UserStarSystemData::IsSlotUnlocking(const StarSystemInfo* info) const
{
    for (const UserStarSystemSlot& slot : slots)
        if (slot.state(info) == eStarSystemSlotState::Unlocking)
            return true;
    return false;
}

const UserStarSystemSlot* UserStarSystemData::GetSlot(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size())
        return nullptr;
    // Points into the vector, so it is valid only until the slots are read again or otherwise
    // changed.
    return &slots[static_cast<std::size_t>(index)];
}

void ReadServerValue(const Json& value, UserStarSystemData& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "slots", out.slots);
}

std::vector<UserStarSystemSlot> BuildStarAnimationStartSlots(const std::vector<UserStarSystemSlot>& fromSlots,
                                                             const std::vector<UserStarSystemSlot>& toSlots,
                                                             const StarSystemInfo* info)
{
    std::vector<UserStarSystemSlot> start;
    start.reserve(toSlots.size());
    // The result follows toSlots: with 2 old slots and 3 new ones, the third starts empty, while
    // old slots beyond the new count are dropped.
    for (std::size_t i = 0; i < toSlots.size(); ++i)
    {
        const bool existed = i < fromSlots.size();
        // The old state is evaluated now and frozen, so it cannot change while the copy is
        // displayed. Chest id and timing come from the new slot.
        start.emplace_back(existed ? fromSlots[i].state(info) : eStarSystemSlotState::Unacquired, toSlots[i].chestId(),
                           existed ? fromSlots[i].stars() : 0, toSlots[i].remainingUnlockTime(),
                           toSlots[i].createdTimestamp());
    }
    return start;
}

} // namespace sf
