/*
 * Sets up a logged-in player and opens the shipped component screen for tests to press and read.
 * The constructor runs in a fixed order: texts and screen links, the server as a service, the
 * stocked fake SDK, then the login. Tests change the player through SetOwned and SetGold, which
 * write to the fake backend and the cache together, then call Open. Work that spans frames is
 * finished by ticking the world up to a limit, so a call that hangs fails the test instead of
 * blocking it.
 */
#pragma once
// The shipped component screen opened through a screen controller over the game's own content, with a
// server controller logged in on the fake SDK as a new player (the shipped catalog; a longship at level 1
// with 12 tokens, 200 gold). Tests change the inventory and gold, and script the level-up's answer.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestHooks.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/shipyard/ScreenShipyardComponent.h"
#include "game/screens/shipyard/ScreenShipyardComponentRegistry.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIPopup.h"
#include "game/server/FakeServerSdk.h"
#include "game/server/ServerController.h"
#include "game/services/GameServices.h"
#include "tests/game/screens/ScreenSettle.h"
#include "tests/game/screens/ShippedScreenLinks.h"
#include "tests/game/server/ServerTestFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf::testing
{

// Builds the registry as a value, so that a member initialiser can fill it before the services
// that refer to it are constructed.
inline TypeRegistry ShipyardComponentComponents()
{
    TypeRegistry registry;
    RegisterBattleWorldComponents(registry);
    RegisterShipyardComponentScreenComponents(registry);
    return registry;
}

template <typename TestBase = ::testing::Test> class ShipyardComponentTestOn : public TestBase
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr const char* kLongship = "UnitUserHullVikingLongship";

    ShipyardComponentTestOn()
    {
        ui.SetScreenSize(glm::vec2(1920, 1080));
        TextDefs::LoadInfos();
        // The shipped scenes carry onboarding steps; these tests are of the screens themselves.
        OnboardingBlockerCollection::SetEnabled(world, false);
        LinkShippedScreens({eScreenType::ShipyardComponent, eScreenType::GenericPopup});
        server = world.CreateObject("ServerController")->AddComponent<ServerController>();
        world.SetService(server);
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();
        auto fake = std::make_unique<FakeServerSdk>(server->mainThreadQueue());
        // The server takes ownership of the fake below; this plain pointer stays behind for
        // scripting it and is not to be deleted.
        sdk = fake.get();
        // Stocked before the login, so that the login finds this player's data.
        ServerFixture::StockNewPlayer(*sdk);
        server->UseSdk(std::move(fake));
        server->SetClientIdentity(0, "Linux");
        // Subscribed before the login, so popups requested during it are recorded too.
        _connections.push_back(server->popupRequestedEvent().Subscribe([this](const ServerPopupRequest& popup)
                                                                       { serverPopups.push_back(popup); }));
        Run(server->Login());
    }
    // The world is the first member and so the last destroyed; it is still whole when the service
    // is withdrawn.
    ~ShipyardComponentTestOn() override { world.SetService<ServerController>(nullptr); }

    ServerCachedData& cache() { return server->cachedData(); }

    // The component's record on the fake backend and in the cache.
    void SetOwned(const std::string& id, const char* itemClass, int level, int tokens)
    {
        // An owned item gets its level and tokens overwritten, kept as text as in the record:
        // level 1 with 12 tokens is stored as "1" and "12". An item not found is added below, and
        // only then is itemClass used.
        for (auto& item : sdk->inventory.items)
            if (item.itemId == id)
                item.customData = {{"level", std::to_string(level)}, {"tokens", std::to_string(tokens)}};
        bool found = false;
        for (const auto& item : sdk->inventory.items)
            found = found || item.itemId == id;
        if (!found)
            sdk->inventory.items.push_back(
                {id, itemClass, {{"level", std::to_string(level)}, {"tokens", std::to_string(tokens)}}});
        cache().SetInventory(sdk->inventory.items);
    }
    void SetGold(int gold)
    {
        // Replaces the fake's whole currency list, leaving GD as the only entry.
        sdk->inventory.virtualCurrencies = {{"GD", gold}};
        cache().SetVirtualCurrencies(sdk->inventory.virtualCurrencies);
    }

    ScreenShipyardComponent* Open(const std::string& id)
    {
        controller->QueueActivation(eScreenType::ShipyardComponent, {},
                                    std::make_shared<ScreenShipyardComponentInitialiseData>(id), nullptr, PlainEffect(),
                                    eScreenActivationTransitionType::CacheCurrent);
        // The activation is only queued above, so the screen can be looked up once the controller
        // has settled.
        Settle();
        return controller->GetScreenFromHierarchy<ScreenShipyardComponent>(eScreenType::ShipyardComponent);
    }
    void Settle() { testing::SettleScreens(world, *controller, kFrame); }
    void Frames(int count) { testing::TickFrames(world, count, kFrame); }
    template <typename T> void Run(Task<T> task)
    {
        // Resumes the task once per frame, for at most 400 frames or about 13 s. The task is
        // resumed before each tick, so one that finishes at once costs no frame.
        for (int i = 0; i < 400 && task.Resume() != eTaskStatus::Done; ++i)
            world.Tick(kFrame);
        // Resumes once more to read the status; a finished task has to answer Done again. The
        // assertion returns from the function, which is why Run is void.
        ASSERT_EQ(task.Resume(), eTaskStatus::Done);
    }
    // Ticks until the screen's level-up call has ended.
    void FinishUpgrade(ScreenShipyardComponent& screen)
    {
        // One frame passes before the first look at isUpgrading; if the call had not started yet,
        // the loop would end at once.
        Frames(1);
        for (int i = 0; i < 400 && screen.isUpgrading(); ++i)
            Frames(1);
        ASSERT_FALSE(screen.isUpgrading());
    }
    // Records a failure if the element is absent or something covers it, naming what was hit, and
    // returns whether the press arrived so that a test can stop there.
    bool Press(const std::string& name)
    {
        const ui::PressResult result = ui::Press(world, name);
        EXPECT_TRUE(result.found) << name;
        EXPECT_TRUE(result.reached) << name << " is covered by " << result.hitName;
        return result.reached;
    }
    // Searches under the given screen only, so a popup's element of the same name is not picked
    // up. A missing element and one without text both give a question mark.
    std::string TextOf(ScreenShipyardComponent& screen, const std::string& name) const
    {
        GameObject* object = screen.gameObject().FindDescendant(name);
        return object ? ui::TextOf(*object).value_or("?") : "?";
    }
    int LevelUpCalls() const { return sdk->CallCount("LevelUpUnitComponent"); }

    // The order of these members matters: the services are built on the world, catalog and
    // registry above them, and ui refers into the services.
    World world;
    AssetCatalog catalog{AssetCatalog::FindDefaultRoot()};
    TypeRegistry registry = ShipyardComponentComponents();
    GameServices services{world, catalog, registry, 7, eGameDefinitions::Units};
    UISystem& ui = services.ui();
    ServerController* server = nullptr;
    ScreenController* controller = nullptr;
    FakeServerSdk* sdk = nullptr;
    std::vector<ServerPopupRequest> serverPopups;

private:
    // Declared last and so destroyed first: the connection ends before the popup list that its
    // handler writes to.
    std::vector<ScopedConnection> _connections;
};

using ShipyardComponentTest = ShipyardComponentTestOn<>;

} // namespace sf::testing
