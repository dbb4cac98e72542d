#pragma once
// The stars the results screen leaves for the hub's chest slots: where they fly from (canvas space) and the
// display copies of the slots before the battle, one per slot of the refreshed cache.

#include "game/progression/StarSystem.h"

#include <glm/glm.hpp>

#include <vector>

namespace sf
{

struct ScreenBattleResultsStarSpewData
{
    glm::vec2 iconSpewOrigin{0.0f};
    std::vector<UserStarSystemSlot> startingSlotData;
};

// A world service: where the results screen hands its star spew data. The hub sits above the battle
// screens, so the program installs the receiver that passes it on to the hub's chest slots.
class IScreenBattleResultsSpewReceiver
{
public:
    virtual ~IScreenBattleResultsSpewReceiver() = default;
    virtual void SetStarSpewData(ScreenBattleResultsStarSpewData data) = 0;
};

} // namespace sf
