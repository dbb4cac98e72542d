#pragma once
// Where the battle's analytics events go: a world service, so tests capture them and the analytics
// controller can forward them once it sends. A world without one drops them.

#include "engine/core/Json.h"

#include <string>

namespace sf
{

class World;

class IBattleAnalytics
{
public:
    virtual ~IBattleAnalytics() = default;
    virtual void SendEvent(const std::string& eventName, const Json& properties) = 0;
};

void SendBattleAnalyticsEvent(World& world, const std::string& eventName, const Json& properties);

// The application's frame-rate tracker as the battle sees it: a world service, restarted when a battle
// starts so that the figure its end reports is the battle's own.
class IBattleFrameRateTracker
{
public:
    virtual ~IBattleFrameRateTracker() = default;
    virtual void Reset() = 0;
};

} // namespace sf
