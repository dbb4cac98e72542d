/*
 * Looks up the analytics service on each call, so no pointer to it is kept between events.
 */
#include "game/world/battle/BattleAnalytics.h"

#include "engine/core/World.h"

namespace sf
{

void SendBattleAnalyticsEvent(World& world, const std::string& eventName, const Json& properties)
{
    if (auto* analytics = world.service<IBattleAnalytics>())
        analytics->SendEvent(eventName, properties);
}

} // namespace sf
