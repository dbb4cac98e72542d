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

} // namespace sf
