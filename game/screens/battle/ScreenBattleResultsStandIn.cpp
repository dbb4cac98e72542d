#include "game/screens/battle/ScreenBattleResultsStandIn.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenController.h"

#include <fmt/format.h>

namespace sf
{

ScreenBattleResultsInitialiseData::ScreenBattleResultsInitialiseData(ScreenWorld* worldScreen,
                                                                     std::shared_ptr<BattleData> battleData)
    : _worldScreen(worldScreen), _battleData(std::move(battleData))
{
}

ScreenWorld* ScreenBattleResultsInitialiseData::worldScreen() const
{
    return _worldScreen.Get();
}

void ScreenBattleResultsStandIn::RegisterType(TypeBuilder<ScreenBattleResultsStandIn>& type)
{
    type.Inherits<ScreenBase>();
}

void ScreenBattleResultsStandIn::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    _initialiseData = std::dynamic_pointer_cast<ScreenBattleResultsInitialiseData>(initialiseData);
    if (!_initialiseData)
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The battle results were opened without a battle");
}

Task<> ScreenBattleResultsStandIn::Load()
{
    _completeData.reset();
    const auto* battle =
        _initialiseData ? dynamic_cast<const BattlePlunderData*>(_initialiseData->battleData().get()) : nullptr;
    if (battle == nullptr)
        co_return;
    const std::string localUserId = ScreenWorld::localUserId(world());
    _completeData = battle->GetCompleteData(localUserId);
    _lastCompleteData = _completeData;
    if (!_completeData)
    {
        // The save can be reset mid-battle from the debug tools; the results then have no player to show.
        DebugEx::LogError(DebugLoggerChannels::kScreen,
                          fmt::format("The battle {} has no record for the local user \"{}\": nothing to complete",
                                      battle->plunderServerData().battleId, localUserId));
        co_return;
    }
    const protocol::BattleCompletion& data = *_completeData;
    DebugEx::Log(DebugLoggerChannels::kScreen,
                 fmt::format("CompleteBattle battleId={} endCondition={} numberOfUsers={} teamScore={} playerScore={} "
                             "playerPosition={} playerDeaths={} playerPerksSelectedCount={}",
                             data.battleId, data.endCondition, data.numberOfUsers, data.teamScore, data.playerScore,
                             data.playerPosition, data.playerDeaths, data.playerPerksSelectedCount));
}

void ScreenBattleResultsStandIn::ActivatePost()
{
    ScreenController* controller = ScreenController::Current();
    if (controller == nullptr || controller->startingScreenType() == eScreenType::None)
        return;
    controller->QueueActivation(controller->startingScreenType(), {}, nullptr, FadeEffect(0.5f), FadeEffect(0.5f),
                                eScreenActivationTransitionType::DeactivateAll);
}

} // namespace sf
