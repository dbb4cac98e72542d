#pragma once
// Stands in for the battle results screen until it is built: it takes the ended battle, works out what
// the battle's completion call will send, keeps and logs it, completes the battle with the backend when
// logged in, and starts the start-up sequence over (or ends a battle started on its own).

#include "game/screens/framework/ScreenBase.h"
#include "game/world/battle/BattlePlunderData.h"

#include <memory>
#include <optional>

namespace sf
{

class ScreenWorld;

// What the world screen hands over when its battle ends.
class ScreenBattleResultsInitialiseData final : public IScreenInitialiseData
{
public:
    ScreenBattleResultsInitialiseData(ScreenWorld* worldScreen, std::shared_ptr<BattleData> battleData);
    // Null once the world screen has gone.
    ScreenWorld* worldScreen() const;
    const std::shared_ptr<BattleData>& battleData() const { return _battleData; }

private:
    Ref<ScreenWorld> _worldScreen;
    std::shared_ptr<BattleData> _battleData;
};

class ScreenBattleResultsStandIn final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleResultsStandIn>& type);
    eScreenType screenType() const override { return eScreenType::BattleResults; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;

    // Nothing when the battle was no plunder battle or the local user had no record in it.
    const std::optional<protocol::BattleCompletion>& completeData() const { return _completeData; }
    // The last battle's, kept after the screen has gone (the simulator reads it); one per world, that of
    // the world bound to the calling thread (see World::bound).
    static const std::optional<protocol::BattleCompletion>& lastCompleteData();
    static void ClearLastCompleteData();

protected:
    Task<> Load() override;
    void ActivatePost() override;

private:
    // A battle started on its own ends the game with it, once a logged-in player's reports have gone.
    Task<> QuitOnceReported();

    std::shared_ptr<ScreenBattleResultsInitialiseData> _initialiseData;
    std::optional<protocol::BattleCompletion> _completeData;
};

} // namespace sf
