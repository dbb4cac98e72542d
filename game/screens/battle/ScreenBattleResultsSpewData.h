#pragma once
// What the results screen leaves for the screens after it: the icons that fly into the top bar's gold
// counter and reputation bar, and the stars that fly into the hub's chest slots, each with where they fly
// from (canvas space) and what the counter or slots showed before the battle's rewards.

#include "game/progression/StarSystem.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sf
{

struct ScreenBattleResultsGoldSpewData
{
    glm::vec2 iconSpewOrigin{0.0f};
    std::int32_t fromValue = 0;
};

struct ScreenBattleResultsReputationSpewData
{
    glm::vec2 iconSpewOrigin{0.0f};
    std::int32_t fromXpValue = 0;
    std::int32_t fromLevelValue = 0;
};

struct ScreenBattleResultsStarSpewData
{
    glm::vec2 iconSpewOrigin{0.0f};
    // Display copies of the slots as they were before the battle, one per slot of the refreshed cache.
    std::vector<UserStarSystemSlot> startingSlotData;
};

// A world service: where the results screen hands its spew data. The program installs the one that passes
// it on to the hub and the top bar (they sit above the battle screens, so the screen cannot call them).
class IScreenBattleResultsSpewReceiver
{
public:
    virtual ~IScreenBattleResultsSpewReceiver() = default;
    virtual void SetGoldSpewData(const ScreenBattleResultsGoldSpewData& data) = 0;
    virtual void SetReputationSpewData(const ScreenBattleResultsReputationSpewData& data) = 0;
    virtual void SetStarSpewData(const ScreenBattleResultsStarSpewData& data) = 0;
};

} // namespace sf
