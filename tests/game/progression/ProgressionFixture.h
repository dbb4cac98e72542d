#pragma once
// Builds cache parts from JSON text the way the server sends them, for the progression tests.

#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerJson.h"

#include <memory>
#include <string>

namespace sf::testing
{

template <typename T> std::shared_ptr<const T> Read(const std::string& text)
{
    return std::make_shared<const T>(ServerJson::ReadText<T>(text, "test"));
}

// A cache with reports collected.
struct CacheFixture
{
    ServerAnalyticsReporter analytics;
    ServerCachedData cache{analytics};
    std::vector<ServerAnalyticsReport> reports;
    ScopedConnection reportConnection =
        analytics.analyticsReportedEvent().Subscribe([this](const ServerAnalyticsReport& r) { reports.push_back(r); });

    int CountReports(const std::string& name) const
    {
        int count = 0;
        for (const auto& report : reports)
            count += report.name == name ? 1 : 0;
        return count;
    }
};

} // namespace sf::testing
