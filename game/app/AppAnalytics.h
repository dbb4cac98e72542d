#pragma once
// Joins the analytics controller to what reports events: the screens, the battle (as its world service),
// the backend client (its own events, user properties and the finished battle), and gives it the backend
// client as the way to send. Owned by the App; everything is dropped with it.

#include "engine/core/Event.h"
#include "game/world/battle/BattleAnalytics.h"

namespace sf
{

class AnalyticsController;
class AttributionController;
class ServerController;
class World;
struct ServerBattleCompletion;

class AppAnalytics final : public IBattleAnalytics
{
public:
    AppAnalytics(World& world, AnalyticsController& analytics, AttributionController* attribution,
                 ServerController* server);
    ~AppAnalytics() override;
    AppAnalytics(const AppAnalytics&) = delete;
    AppAnalytics& operator=(const AppAnalytics&) = delete;

    void SendEvent(const std::string& eventName, const Json& properties) override;
    void SetUserProperty(const std::string& name, std::int32_t value) override;
    void SendTutorialCompleted() override;

private:
    // The backend client's word that a battle was completed: the battle definitions report it.
    void OnBattleCompleted(const ServerBattleCompletion& completion);

    World* _world;
    AnalyticsController* _analytics;
    AttributionController* _attribution;
    ServerController* _server;
    ScopedConnection _screenConnection;
    ScopedConnection _serverConnection;
    ScopedConnection _battleConnection;
};

} // namespace sf
