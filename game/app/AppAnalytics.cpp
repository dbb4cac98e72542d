#include "game/app/AppAnalytics.h"

#include "engine/core/World.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/app/FPSTracker.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/server/ServerController.h"
#include "game/world/battle/BattleDefs.h"

#include <cmath>

namespace sf
{

std::string BattleOutcomeName(int endCondition)
{
    return ToText(static_cast<eBattlePlunderEndCondition>(endCondition));
}

AppAnalytics::AppAnalytics(World& world, AnalyticsController& analytics, AttributionController* attribution,
                           ServerController* server, const FPSTracker* fpsTracker)
    : _world(&world), _analytics(&analytics), _attribution(attribution), _server(server), _fpsTracker(fpsTracker)
{
    if (_world->service<IBattleAnalytics>() == nullptr)
        _world->SetService<IBattleAnalytics>(this);
    _screenConnection = ScreenBase::analyticsEvent().Subscribe(
        [this](const std::string& name, const std::string& property, const std::string& value) {
            _analytics->SendEvent(name, Json{{property, value}});
        });
    if (_server == nullptr)
        return;
    _analytics->SetTransport({[server = _server] { return server->currentPlayer().has_value(); },
                              [server = _server](Json batch)
                              { return server->SendAnalyticsEvents(std::move(batch)); }});
    _serverConnection = _server->analyticsReportedEvent().Subscribe(
        [this](const ServerAnalyticsReport& report)
        {
            if (report.kind == eServerAnalyticsReportKind::Event)
                _analytics->SendEvent(report.name, report.properties);
            else if (const Json& value = report.properties["value"]; value.is_number_integer())
                _analytics->SetUserProperty(report.name, value.get<std::int32_t>());
        });
    _battleConnection = _server->battleMarkedCompleteEvent().Subscribe([this](const ServerBattleCompletion& completion)
                                                                       { OnBattleCompleted(completion); });
}

AppAnalytics::~AppAnalytics()
{
    if (_world->service<IBattleAnalytics>() == this)
        _world->SetService<IBattleAnalytics>(nullptr);
}

void AppAnalytics::SendEvent(const std::string& eventName, const Json& properties)
{
    _analytics->SendEvent(eventName, properties);
}

void AppAnalytics::OnBattleCompleted(const ServerBattleCompletion& report)
{
    const protocol::BattleCompletion& completion = report.completion;
    const int fps = _fpsTracker != nullptr ? static_cast<int>(std::lround(_fpsTracker->fps())) : 0;
    _analytics->SendEvent("Battle End", Json{{"Battle Id", completion.battleId},
                                             {"Battle Outcome", BattleOutcomeName(completion.endCondition)},
                                             {"User Count", completion.numberOfUsers},
                                             {"Player Leaderboard Position", completion.playerPosition},
                                             {"Stars Earned", report.starsEarned},
                                             {"Team Score", completion.teamScore},
                                             {"Player Score", completion.playerScore},
                                             {"Player Deaths", completion.playerDeaths},
                                             {"Battle Perk Selected Count", completion.playerPerksSelectedCount},
                                             {"FPS Count", fps}});
    // The cache still holds the count from before this battle.
    const auto& battles = _server->cachedData().battleSelectData();
    _analytics->SetUserProperty("Battle Complete Count", (battles != nullptr ? battles->battlesCompleteCount : 0) + 1);
    const BattleDefs* defs = _world->service<const BattleDefs>();
    if (_attribution != nullptr && defs != nullptr && completion.battleId == defs->tutorialAnalyticBattleInfo())
        _attribution->SendEvent(_attribution->tutorialCompletionId());
}

} // namespace sf
