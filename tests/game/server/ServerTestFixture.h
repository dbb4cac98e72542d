#pragma once
// A server controller on the fake SDK, loaded with the shipped title data and catalog and a new player's
// inventory and answers, with every popup, analytics report and restart it raises collected.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/World.h"
#include "game/server/FakeServerSdk.h"
#include "game/server/ServerController.h"
#include "game/units/UnitAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sf::testing
{

class ServerFixture : public ::testing::Test
{
public:
    // The shipped title data and catalog, and a new player's inventory (a hull, a weapon and a captain at
    // level 1, 200 gold) and answers (the starter loadout, reputation level 1, no chests, no battle
    // completed). Other suites stock their own fake with it.
    static void StockNewPlayer(FakeServerSdk& sdk);
    // The text of a shipped backend content file.
    static std::string BackendFile(const std::string& relativePath);
    static Json StarterLoadouts();

protected:
    static constexpr const char* kCustomId = "6f1c2a9e-0000-4000-8000-00000000c0de";

    void SetUp() override;
    void TearDown() override;

    // Drives the task and the queue until it ends; rethrows what it threw.
    template <typename T> T Finish(Task<T> task) { return Drive(std::move(task), 200, false); }
    // Drives a task against a live backend: the workers' answers arrive between frames.
    template <typename T> T Play(Task<T> task) { return Drive(std::move(task), 2000, true); }

    void LogIn() { Finish(server->Login()); }

    int CountReports(const std::string& name) const;
    const ServerAnalyticsReport* LastReport(const std::string& name) const;

    std::unique_ptr<AssetCatalog> catalog;
    // Unit content is read through the world bound to the thread; this binds one over the catalog.
    std::optional<UnitCatalogScope> unitScope;
    World world;
    ServerController* server = nullptr;
    FakeServerSdk* sdk = nullptr;
    std::vector<ServerPopupRequest> popups;
    std::vector<ServerAnalyticsReport> reports;
    int restarts = 0;

private:
    template <typename T> T Drive(Task<T> task, int frames, bool waitForCalls)
    {
        using namespace std::chrono_literals;
        for (int frame = 0; frame < frames; ++frame)
        {
            if (task.Resume() == eTaskStatus::Done)
            {
                if constexpr (!std::is_void_v<T>)
                    return task.TakeResult();
                else
                    return;
            }
            if (waitForCalls)
                server->mainThreadQueue().WaitForCallsInFlight(10s);
            server->mainThreadQueue().Drain();
        }
        throw std::logic_error("the task did not finish");
    }

    std::vector<ScopedConnection> _connections;
};

} // namespace sf::testing
