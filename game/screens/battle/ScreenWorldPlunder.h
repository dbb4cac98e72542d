#pragma once
// The world screen of plunder battles, the one content opens. Ships collect the loot sunk NPCs drop and
// the items of the arena; each item scores for its collector and the team; the team's star thresholds
// give every user a perk pick; the battle ends on its armed end condition (all stars, the countdown, or
// no user ship afloat) and hands its data to the results screen. It also drives the plunder HUD.

#include "game/screens/battle/ScreenWorld.h"
#include "game/world/battle/BattleDefs.h"

namespace sf
{

class BattlePlunderData;
class ScreenWorldPlunderInitialiseData;
class ScreenWorldPlunderUIUserPanel;
class ScreenWorldUICountdownTimer;
class UIStarScoreBar;
class WorldUnitNpc;
struct ItemInfo;

class ScreenWorldPlunder final : public ScreenWorld
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldPlunder>& type);
    eScreenType screenType() const override { return eScreenType::WorldPlunder; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    // Null when the screen was set up with another kind of data.
    const std::shared_ptr<ScreenWorldPlunderInitialiseData>& plunderInitialiseData() const
    {
        return _plunderInitialiseData;
    }
    // Null without a plunder battle.
    BattlePlunderData* battleData() const;
    // The new team score, after every scoring.
    EventSink<int> scoreChangedEvent() { return _scoreChangedEvent.sink(); }
    std::optional<EventSink<int>> teamScoreChangedEvent() override { return scoreChangedEvent(); }

    // The HUD after a scoring, then the end check, then the perk picks a new star owes.
    void RefreshScoreGiven(const std::string& userId, bool isStarEarned);
    // Ends the battle (gameplay pauses) and opens the results over this screen.
    void SetWorldEndedStatus(eBattlePlunderEndCondition endCondition);
    bool IsEndConditionArmed(eBattlePlunderEndCondition endCondition) const;

    void UnitControllerUserCreatedHandler(WorldUnitUser& unitUser) override;
    void UnitControllerUserKilledHandler(WorldUnitUser& unitUser) override;
    void UnitControllerNpcKilledHandler(WorldUnitNpc& npcUnit);
    void ItemControllerItemCollectedHandler(WorldUnitUser& userUnit, const ItemInfo& itemInfo);
    void CountdownExpiredHandler();

    UIStarScoreBar* starScoreBar() const;
    ScreenWorldPlunderUIUserPanel* uiUserPanel() const;
    ScreenWorldUICountdownTimer* countdownTimer() const;

protected:
    void Awake() override;
    Task<> Load() override;
    Task<> Unload() override;

private:
    const BattleModePlunderClientData* plunderClientData() const;

    std::shared_ptr<ScreenWorldPlunderInitialiseData> _plunderInitialiseData;
    Ref<UIStarScoreBar> _starScoreBar;
    Ref<ScreenWorldPlunderUIUserPanel> _uiUserPanel;
    Ref<ScreenWorldUICountdownTimer> _countdownTimer;
    std::vector<ScopedConnection> _plunderConnections;
    Event<int> _scoreChangedEvent;
};

} // namespace sf
