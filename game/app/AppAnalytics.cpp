/*
 * Feeds events from screens, battles and the backend client into one analytics controller. The
 * constructor does all the wiring; the destructor gives up the world slot and the scoped
 * connections end with the object. The attribution controller and the server may be null, and the
 * parts that need them are then left out.
 */
#include "game/app/AppAnalytics.h"

#include "engine/core/World.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AttributionController.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/server/ServerController.h"
#include "game/world/battle/BattleDefs.h"

namespace sf
{

AppAnalytics::AppAnalytics(World& world, AnalyticsController& analytics, AttributionController* attribution,
                           ServerController* server)
    : _world(&world), _analytics(&analytics), _attribution(attribution), _server(server)
{
    // A slot already taken is left alone. The destructor makes the matching test, so it clears
    // only what this object set.
    if (_world->service<IBattleAnalytics>() == nullptr)
        _world->SetService<IBattleAnalytics>(this);
    // The event is static, so it covers screens of any world. Its pair becomes an object with one
    // key: property "tab" with value "shop" is sent as {"tab": "shop"}.
    _screenConnection = ScreenBase::analyticsEvent().Subscribe(
        [this](const std::string& name, const std::string& property, const std::string& value) {
            _analytics->SendEvent(name, Json{{property, value}});
        });
    // Events still reach the controller without a server, but it gets no transport from here.
    if (_server == nullptr)
        return;
    // The first function tells whether there is a current player, the second sends a batch. Both
    // capture the server pointer and not `this`, so they do not depend on this object's lifetime,
    // only on the server's.
    _analytics->SetTransport({[server = _server] { return server->currentPlayer().has_value(); },
                              [server = _server](Json batch)
                              { return server->SendAnalyticsEvents(std::move(batch)); }});
    _serverConnection = _server->analyticsReportedEvent().Subscribe(
        [this](const ServerAnalyticsReport& report)
        {
            // An event passes its properties on whole. A user property uses only its "value", and
            // one that is not an integer, such as 2.5 or "2", is dropped.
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

void AppAnalytics::SetUserProperty(const std::string& name, std::int32_t value)
{
    _analytics->SetUserProperty(name, value);
}

void AppAnalytics::SendTutorialCompleted()
{
    if (_attribution != nullptr)
        _attribution->SendEvent(_attribution->tutorialCompletionId());
}

// Runs only from the server's event, so `_server` is not null here. Without battle definitions in
// the world nothing is reported.
void AppAnalytics::OnBattleCompleted(const ServerBattleCompletion& report)
{
    const BattleDefs* defs = _world->service<const BattleDefs>();
    if (defs == nullptr)
        return;
    const protocol::BattleCompletion& completion = report.completion;
    // The cache still holds the list from before this battle.
    const auto& battles = _server->cachedData().battleSelectData();
    // The last argument is the count before this battle: finishing the fourth passes 3, and an
    // empty cache passes 0.
    defs->MarkBattleComplete(*_world, completion.battleId, completion.endCondition, completion.numberOfUsers,
                             completion.playerPosition, report.starsEarned, completion.teamScore,
                             completion.playerScore, completion.playerDeaths, completion.playerPerksSelectedCount,
                             battles != nullptr ? battles->battlesCompleteCount : 0);
}

} // namespace sf
