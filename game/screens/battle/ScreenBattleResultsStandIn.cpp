#include "game/screens/battle/ScreenBattleResultsStandIn.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppEvents.h"
#include "game/analytics/AnalyticsController.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenAppLoadingInitialiseData.h"
#include "game/screens/framework/ScreenController.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

#include <chrono>

namespace sf
{

namespace
{
// A logged-in run's last reports (the battle's end, the results screen) get this long to leave before the
// game ends with its battle; offline they wait in the queue file for the next start.
constexpr std::chrono::seconds kReportGrace{5};

struct LastCompleteData
{
    std::optional<protocol::BattleCompletion> data;
};
} // namespace

const std::optional<protocol::BattleCompletion>& ScreenBattleResultsStandIn::lastCompleteData()
{
    return World::boundLocal<LastCompleteData>().data;
}

void ScreenBattleResultsStandIn::ClearLastCompleteData()
{
    World::boundLocal<LastCompleteData>().data.reset();
}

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
    const std::string localUserId = ScreenWorld::localUserId();
    _completeData = battle->GetCompleteData(localUserId);
    world().local<LastCompleteData>().data = _completeData;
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
    // Logged in, the battle is completed with the server as the results screen will: it reports the end.
    ServerController* server = world().service<ServerController>();
    if (server == nullptr || !server->currentPlayer())
        co_return;
    try
    {
        co_await server->CompleteBattle(data);
    }
    catch (const std::exception& e)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            std::string("The battle could not be completed: ") + e.what());
    }
}

void ScreenBattleResultsStandIn::ActivatePost()
{
    ScreenController* controller = world().service<ScreenController>();
    if (controller == nullptr)
        return;
    // A battle started on its own has no screen to go back to: the game ends with it rather than leave the
    // arena running with nothing over it.
    if (controller->startingScreenType() == eScreenType::None)
    {
        StartTask(QuitOnceReported(), "ScreenBattleResultsStandIn.QuitOnceReported");
        return;
    }
    // The start-up sequence again, from its policy step: its login reads the battle list the completion
    // changed, so a player who has just finished the first battle goes on to the hub.
    if (controller->startingScreenType() == eScreenType::AppLoading)
    {
        QueueAppLoadingRestart(*controller);
        return;
    }
    controller->QueueActivation(controller->startingScreenType(), {}, nullptr, FadeEffect(0.5f), FadeEffect(0.5f),
                                eScreenActivationTransitionType::DeactivateAll);
}

Task<> ScreenBattleResultsStandIn::QuitOnceReported()
{
    const ServerController* server = world().service<ServerController>();
    const AnalyticsController* analytics = world().service<AnalyticsController>();
    if (server != nullptr && server->currentPlayer() && analytics != nullptr)
    {
        // Wall time, not game time: a headless run's frames pass far faster than the requests they wait for.
        const auto until = std::chrono::steady_clock::now() + kReportGrace;
        while ((analytics->queuedCount() > 0 || analytics->sending()) && std::chrono::steady_clock::now() < until)
            co_await WaitSeconds(0.05f, eTimeStream::Unscaled);
    }
    DebugEx::Log(DebugLoggerChannels::kScreen, "The battle is over and no screen follows it: quitting");
    AppEvents::quitRequestedEvent().Raise();
}

} // namespace sf
