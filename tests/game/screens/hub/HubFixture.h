#pragma once
// The shipped hub scene opened through a screen controller over the game's own content, with a server
// controller whose cache a test fills by hand: the title's chests, a star system of its own, the player's
// loadout, reputation and battle list. Other screens' scenes are not linked, so a button that opens one
// leaves its request in the queue for a test to read.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestHooks.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "game/progression/ServerJson.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/hub/HubScreenComponents.h"
#include "game/screens/hub/ScreenHub.h"
#include "game/screens/hub/ScreenHubUIStarChestRewards.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlot.h"
#include "game/server/ServerController.h"
#include "game/services/GameServices.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace sf::testing
{

inline TypeRegistry HubComponents()
{
    TypeRegistry registry;
    RegisterBattleWorldComponents(registry);
    RegisterHubScreenComponents(registry);
    return registry;
}

// A slot record as the server sends it.
struct TestSlot
{
    std::string chestId;
    int stars = 0;
    int remainingUnlockTime = -1;
};

template <typename TestBase = ::testing::Test> class HubTestOn : public TestBase
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    // A chest of four stars, so a slot can show 1/4 to 3/4; the title's own chests for the rest.
    static constexpr const char* kFourStarChest = "ChestWooden";

    HubTestOn()
    {
        ui.SetScreenSize(glm::vec2(1920, 1080));
        TextDefs::LoadInfos();
        // The shipped scenes carry onboarding steps; these tests are of the screens themselves.
        OnboardingBlockerCollection::SetEnabled(world, false);
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        links->SetSceneReference(eScreenType::Hub, AssetKey{"Screens/Hub"});
        links->SetSceneReference(eScreenType::GenericPopup, AssetKey{"Screens/GenericPopup"});
        ScreenDefs::SetSceneLinkInfo(links);
        UtcClock::SetNowForTesting([this] { return now; });
        server = world.CreateObject("ServerController")->AddComponent<ServerController>();
        world.SetService(server);
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();

        cache().SetChestInfo(Read<ChestInfo>(R"({"chests": {
            "ChestStarter": {"assetId": "ChestStarter", "rewards": []},
            "ChestWooden": {"assetId": "ChestWooden", "rewards": []},
            "ChestSilver": {"assetId": "ChestSilver", "rewards": []}}})"));
        cache().SetStarSystemInfo(Read<StarSystemInfo>(R"({"slotCount": 4, "slotChests": {
            "ChestStarter": {"requiredStars": 3, "unlockTimeSeconds": 10},
            "ChestWooden": {"requiredStars": 4, "unlockTimeSeconds": 900},
            "ChestSilver": {"requiredStars": 6, "unlockTimeSeconds": 3600}}})"));
        cache().SetUnitLoadouts(Read<UnitLoadouts>(R"({"activeLoadoutKey": "1", "loadouts": {"1": {"name": "Captain",
            "components": {"hull": "UnitUserHullCaravel", "weapon": "UnitUserWeaponCannon",
                           "captain": "UnitUserCaptainBosun"}}}})"));
        SetReputation(1);
        SetBattlesComplete(1);
        SetSlots({});
    }
    ~HubTestOn() override
    {
        ScreenHubUIStarChestRewards::SetIconSpewData(std::nullopt);
        UtcClock::SetNowForTesting({});
        world.SetService<ServerController>(nullptr);
    }

    template <typename T> static std::shared_ptr<const T> Read(const std::string& text)
    {
        return std::make_shared<const T>(ServerJson::ReadText<T>(text, "test"));
    }
    ServerCachedData& cache() { return server->cachedData(); }

    void SetSlots(const std::vector<TestSlot>& slots)
    {
        std::string entries;
        for (const TestSlot& slot : slots)
            entries += fmt::format(R"({}{{"chestId": "{}", "stars": {}, "remainingUnlockTime": {}}})",
                                   entries.empty() ? "" : ",", slot.chestId, slot.stars, slot.remainingUnlockTime);
        cache().SetUserStarSystemData(Read<UserStarSystemData>("{\"slots\": [" + entries + "]}"));
    }
    void SetReputation(int level)
    {
        cache().SetUserReputationRoad(ServerJson::ReadText<UserReputationDataResponse>(
            fmt::format(R"({{"currentXp": 0, "currentLevel": {}, "claimedLevels": [1]}})", level), "test"));
    }
    // A battle list with one battle, by default Joros Rest's first.
    void SetBattlesComplete(int count, const std::string& landId = "LandJorosRest")
    {
        auto battles = std::make_shared<BattleSelectServerData>();
        battles->battlesCompleteCount = count;
        auto battle = std::make_shared<BattleModePlunderServerData>();
        battle->battleId = "BattlePlunderJorosRest1Info";
        battle->landId = landId;
        battles->availableBattles.emplace_back(battle->battleId, battle);
        cache().SetUserBattles(battles);
    }

    ScreenHub* Open()
    {
        // Faded in: a screen a button opened without a scene leaves the fade overlay down.
        controller->QueueActivation(eScreenType::Hub, {}, nullptr, nullptr, FadeEffect(0.05f),
                                    eScreenActivationTransitionType::DeactivateAll);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenHub>(eScreenType::Hub);
    }
    void Settle()
    {
        for (int i = 0; i < 200 && (controller->isBusy() || controller->queuedCount() > 0); ++i)
            Frames(1);
        Frames(1);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(kFrame);
    }
    int FramesFor(float seconds) const { return static_cast<int>(seconds / kFrame + 0.5f); }

    ScreenHubUIStarChestRewardsSlot* Slot(ScreenHub& hub, int index) const
    {
        return hub.starChestRewards()->slots().at(static_cast<std::size_t>(index));
    }
    // What a slot shows: "empty", the star count ("2/4"), or its state's name.
    std::string Shown(ScreenHub& hub, int index) const
    {
        ScreenHubUIStarChestRewardsSlot* slot = Slot(hub, index);
        if (!slot->isFilled())
            return "empty";
        if (slot->slotState() != eStarSystemSlotState::Unacquired)
            return std::string(ToText(slot->slotState()));
        GameObject* count = slot->gameObject().FindDescendant("StarCount");
        return count ? count->GetComponent<UIText>()->text() : "?";
    }
    bool IsShown(ScreenHub& hub, int slot, const std::string& child) const
    {
        GameObject* object = Slot(hub, slot)->gameObject().FindDescendant(child);
        return object != nullptr && object->activeInHierarchy();
    }
    bool Press(const std::string& name)
    {
        const ui::PressResult result = ui::Press(world, name);
        EXPECT_TRUE(result.found) << name;
        EXPECT_TRUE(result.reached) << name << " is covered by " << result.hitName;
        return result.reached;
    }
    // A touch at the centre of a slot's chest (every slot's chest has the same name).
    bool PressChest(ScreenHub& hub, int slot)
    {
        GameObject* chest = Slot(hub, slot)->gameObject().FindDescendant("ChestButton");
        const auto center = chest ? ui::ScreenCenterOf(*chest) : std::nullopt;
        if (!center || !ui::IsVisible(*chest))
            return false;
        bool reached = false;
        for (GameObject* o = ui.events().Raycast(*center); o != nullptr; o = o->parent())
            reached = reached || o == chest;
        ui.events().PointerDown(0, *center);
        ui.events().PointerUp(0, *center);
        return reached;
    }

    World world;
    AssetCatalog catalog{AssetCatalog::FindDefaultRoot()};
    TypeRegistry registry = HubComponents();
    GameServices services{world, catalog, registry, 7, eGameDefinitions::Units};
    UISystem& ui = services.ui();
    ServerController* server = nullptr;
    ScreenController* controller = nullptr;
    UtcClock::TimePoint now = UtcClock::TimePoint{} + std::chrono::hours(24 * 365 * 57);
};

using HubTest = HubTestOn<>;

} // namespace sf::testing
