#pragma once
// The star system: a row of chest slots. Battles add stars to the chests; a full chest is acquired, its
// unlock timer started by the player, and once the timer has run out it is ready to open. The server
// decides all of it; the client computes each slot's state from the cached record and the UTC clock.

#include "game/progression/ServerJson.h"
#include "game/progression/UtcClock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

enum class eStarSystemSlotState
{
    None = 0,
    Unacquired = 1,
    Locked = 2,
    Unlocking = 3,
    Ready = 4,
};

std::string_view ToText(eStarSystemSlotState state);
bool EnumFromText(std::string_view text, eStarSystemSlotState& out);

struct SlotChestInfo
{
    std::int32_t requiredStars = 0;
    std::int32_t unlockTimeSeconds = 0;

    friend void ReadServerValue(const Json& value, SlotChestInfo& out);
};

struct StarSystemInfo
{
    std::int32_t slotCount = 0;
    ServerMap<SlotChestInfo> slotChests;

    const SlotChestInfo* GetSlotChest(const std::string& chestId) const { return FindInServerMap(slotChests, chestId); }

    friend void ReadServerValue(const Json& value, StarSystemInfo& out);
};

class UserStarSystemSlot
{
public:
    UserStarSystemSlot() : _createdTimestamp(UtcClock::Now()) {}
    // A display copy with its state fixed.
    UserStarSystemSlot(eStarSystemSlotState forcedState, std::string chestId, std::int32_t stars,
                       std::int32_t remainingUnlockTime, UtcClock::TimePoint createdTimestamp)
        : _chestId(std::move(chestId)), _stars(stars), _remainingUnlockTime(remainingUnlockTime),
          _createdTimestamp(createdTimestamp), _forcedState(forcedState)
    {
    }

    const std::string& chestId() const { return _chestId; }
    std::int32_t stars() const { return _stars; }
    // Seconds left when the server answered; -1 while the timer has not been started.
    std::int32_t remainingUnlockTime() const { return _remainingUnlockTime; }
    // When the record was read (the client's clock), whatever the JSON said.
    UtcClock::TimePoint createdTimestamp() const { return _createdTimestamp; }
    eStarSystemSlotState forcedState() const { return _forcedState; }

    // The forced state of a display copy, else the state now. A chest missing from `info` (or no info at
    // all) is `Unacquired`, with a warning.
    eStarSystemSlotState state(const StarSystemInfo* info) const;
    eStarSystemSlotState CalculateSlotState(const StarSystemInfo* info) const;
    // An absolute UTC point: read time + remaining seconds.
    UtcClock::TimePoint GetUnlockDateTime() const;

    friend void ReadServerValue(const Json& value, UserStarSystemSlot& out);

private:
    std::string _chestId;
    std::int32_t _stars = 0;
    std::int32_t _remainingUnlockTime = -1;
    UtcClock::TimePoint _createdTimestamp;
    eStarSystemSlotState _forcedState = eStarSystemSlotState::None;
};

struct UserStarSystemData
{
    // Index = slot index; may be shorter than the slot count.
    std::vector<UserStarSystemSlot> slots;

    bool IsSlotUnlocking(const StarSystemInfo* info) const;
    // Null for an index outside the array.
    const UserStarSystemSlot* GetSlot(std::int32_t index) const;

    friend void ReadServerValue(const Json& value, UserStarSystemData& out);
};

// The starting slots of the hub's star animation after a battle: one per slot of `toSlots`, showing the
// state and stars `fromSlots` had (a new slot starts `Unacquired` with 0 stars).
std::vector<UserStarSystemSlot> BuildStarAnimationStartSlots(const std::vector<UserStarSystemSlot>& fromSlots,
                                                             const std::vector<UserStarSystemSlot>& toSlots,
                                                             const StarSystemInfo* info);

} // namespace sf
