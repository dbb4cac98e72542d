/*
 * Takes the world's receiver slot if it is free and turns each handover of stars into the form the
 * hub's static entry point accepts.
 */
#include "game/app/BattleResultsHubSpew.h"

#include "engine/core/World.h"
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"

namespace sf
{

BattleResultsHubSpew::BattleResultsHubSpew(World& world) : _world(&world)
{
    if (_world->service<IScreenBattleResultsSpewReceiver>() == nullptr)
        _world->SetService<IScreenBattleResultsSpewReceiver>(this);
}

BattleResultsHubSpew::~BattleResultsHubSpew()
{
    // Clears the slot only if this object holds it, so a second instance that found it taken
    // leaves the first in place.
    if (_world->service<IScreenBattleResultsSpewReceiver>() == this)
        _world->SetService<IScreenBattleResultsSpewReceiver>(nullptr);
}

void BattleResultsHubSpew::SetStarSpewData(ScreenBattleResultsStarSpewData data)
{
    ScreenHubUIStarChestRewards::SetIconSpewData(
        ScreenHubUIStarChestRewardsIconSpewData(data.iconSpewOrigin, std::move(data.startingSlotData)));
}

} // namespace sf
