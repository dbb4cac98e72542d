/*
 * Builds everything a top bar reads before one is placed: registered components, texts, screen
 * links, a server service and a cache with one currency and a five-level road. A test then sets
 * gold and reputation, calls PlaceTopBar, sets the bar up and ticks frames. The icon spew data is
 * static and outlives a bar, so the destructor clears it between tests.
 */
#pragma once
// The shipped top bar over a plain canvas, with a server controller whose cache the tests fill by hand and a
// screen controller that the bar's buttons queue screens on.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/TextDefs.h"
#include "game/progression/ServerJson.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/shared/ScreenSharedComponents.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/server/ServerController.h"
#include "tests/game/screens/ShippedUiWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf::testing
{

// On another test base where a test needs one (the GL window of the screenshot tests).
template <typename TestBase = ::testing::Test> class TopBarTestOn : public TestBase, protected ShippedUiWorld
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    TopBarTestOn()
    {
        RegisterScreenSharedComponents(registry);
        TextDefs::LoadInfos();
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        // All three types lead to the same scene, so a test tells them apart by the queued screen
        // type and not by the content that opens.
        links->SetSceneReference(eScreenType::Settings, AssetKey{"Screens/Settings"});
        links->SetSceneReference(eScreenType::Hub, AssetKey{"Screens/Settings"});
        links->SetSceneReference(eScreenType::Reputation, AssetKey{"Screens/Settings"});
        ScreenDefs::SetSceneLinkInfo(links);
        server = world.CreateObject("ServerController")->AddComponent<ServerController>();
        // The service is set before any bar is placed, and cache() below goes through the same
        // server pointer.
        world.SetService(server);
        screens = world.CreateObject("ScreenController")->AddComponent<ScreenController>();
        cache().SetCurrenciesInfo(Read<CurrenciesInfo>(R"({"virtualCurrencies": [{"id": "CurrencyGold", "code": "GD",
                                                           "hardCap": 999999}]})"));
        // Levels 1 to 5: gold for levels 2 to 4, XP for level 5.
        cache().SetReputationRoad(Read<ReputationRoadInfo>(R"({"levels": {
            "1": {"xpRequired": 0, "rewards": []},
            "2": {"xpRequired": 50, "rewards": [{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 100}]},
            "3": {"xpRequired": 100, "rewards": [{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 150}]},
            "4": {"xpRequired": 200, "rewards": [{"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 200}]},
            "5": {"xpRequired": 250, "rewards": [{"id": "ReputationXp", "type": "Xp", "amount": 10}]}}})"));
    }
    ~TopBarTestOn() override
    {
        // Left in place, data that a failed test never consumed would start the next test's bar at
        // a wrong value.
        ScreenSharedUITopBarCurrencyGold::SetIconSpewData(std::nullopt);
        ScreenSharedUITopBarReputationBar::SetIconSpewData(std::nullopt);
        // The world is a base class member and still stands here, so the service can be withdrawn
        // before its object is destroyed.
        world.SetService<ServerController>(nullptr);
    }

    template <typename T> static std::shared_ptr<const T> Read(const std::string& text)
    {
        return std::make_shared<const T>(ServerJson::ReadText<T>(text, "test"));
    }
    ServerCachedData& cache() { return server->cachedData(); }
    void SetGold(int amount) { cache().SetVirtualCurrencies({{"GD", amount}}); }
    // The XP counts from the start of the level, so level 2 with 40 XP is 40 of the 100 that level
    // 3 requires. The claimed levels are pasted into the JSON as they are and must form a valid
    // array, such as [1, 2].
    void SetReputation(int level, int xp, const std::string& claimed = "[1]")
    {
        cache().SetUserReputationRoad(ServerJson::ReadText<UserReputationDataResponse>(
            fmt::format(R"({{"currentXp": {}, "currentLevel": {}, "claimedLevels": {}}})", xp, level, claimed),
            "test"));
    }

    // The template under a canvas of its own, as a screen's content holds it.
    ScreenSharedUITopBar* PlaceTopBar()
    {
        Scene& scene = world.CreateScene("TopBarScreen");
        GameObject* canvas = world.CreateObject("UI", nullptr, &scene);
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* bar = documents.InstantiateTemplate(ScreenSharedUITopBar::kTemplateKey, canvas, &scene);
        // A template that cannot be instantiated gives null, so callers assert on the result
        // before using it.
        return bar ? bar->GetComponent<ScreenSharedUITopBar>() : nullptr;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(kFrame);
    }
    // Half a frame is added so that the cast rounds to the nearest: 0.7 s is 21 frames even if the
    // division lands just under 21.
    int FramesFor(float seconds) const { return static_cast<int>(seconds / kFrame + 0.5f); }

    ServerController* server = nullptr;
    ScreenController* screens = nullptr;
};

using TopBarTest = TopBarTestOn<>;

} // namespace sf::testing
