#pragma once
// Passes the stars the battle results screen leaves on to the hub's chest slots, which sit above the battle
// screens. Installed by the App as the world's results spew receiver for as long as it lives.

#include "game/screens/battle/ScreenBattleResultsSpewData.h"

namespace sf
{

class World;

class BattleResultsHubSpew final : public IScreenBattleResultsSpewReceiver
{
public:
    explicit BattleResultsHubSpew(World& world);
    ~BattleResultsHubSpew() override;
    BattleResultsHubSpew(const BattleResultsHubSpew&) = delete;
    BattleResultsHubSpew& operator=(const BattleResultsHubSpew&) = delete;

    void SetStarSpewData(ScreenBattleResultsStarSpewData data) override;

private:
    World* _world;
};

} // namespace sf
