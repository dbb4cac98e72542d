#pragma once
// Where the battle's analytics events go: a world service, so tests capture them and the analytics
// controller can forward them once it sends. A world without one drops them.

#include "engine/core/Json.h"

#include <cstdint>
#include <string>

namespace sf
{

class World;

class IBattleAnalytics
{
public:
    virtual ~IBattleAnalytics() = default;
    virtual void SendEvent(const std::string& eventName, const Json& properties) = 0;
    virtual void SetUserProperty(const std::string& name, std::int32_t value) = 0;
    // The install-attribution event of the tutorial battle's completion.
    virtual void SendTutorialCompleted() = 0;
};

void SendBattleAnalyticsEvent(World& world, const std::string& eventName, const Json& properties);

// The application's frame-rate tracker as the battle sees it: a world service, restarted when a battle
// starts so that the figure its end reports is the battle's own.
class IBattleFrameRateTracker
{
public:
    virtual ~IBattleFrameRateTracker() = default;
    virtual void Reset() = 0;
    // Frames per second since the last reset.
    virtual float rate() const = 0;
};

} // namespace sf
