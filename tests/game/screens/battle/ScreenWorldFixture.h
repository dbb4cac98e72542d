#pragma once
// The repository's content, a screen controller, and the onboarding battle's world screen opened through it
// the way the find-users screen opens it: the arena's content section as the scene override. The world has
// the game's services over a seed and the ships' input, so the users' ships sail.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/screens/battle/ScreenBattleResults.h"
#include "game/screens/battle/ScreenWorldPlunder.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/services/GameServices.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/arena/ScreenWorldTimelineActivator.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattleItemDropTables.h"
#include "game/world/battle/BattlePlunderData.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitInputSource.h"
#include "game/world/units/WorldUnitsComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf::testing
{

inline constexpr const char* kBattleId = "BattlePlunderJorosRestOnboarding1Info";
inline constexpr const char* kPlayerId = "player";

// A user with the starting ship: caravel, cannon, bosun.
inline std::shared_ptr<BattleUserData> TestUser(const std::string& userId, const std::string& name)
{
    return std::make_shared<BattleUserData>(
        userId, UnitLoadout(name, UnitLoadoutComponents("UnitUserHullCaravel", "UnitUserWeaponCannon",
                                                        "UnitUserCaptainBosun")));
}

// On another test base where a test needs one (the GL window of the screenshot tests).
template <typename TestBase = ::testing::Test> class ScreenWorldTestOn : public TestBase
{
protected:
    ScreenWorldTestOn()
    {
        ui.SetScreenSize(glm::vec2(1920, 1080));
        TextDefs::LoadInfos();
        ScreenWorld::SetLocalUserIdOverride(std::string(kPlayerId));
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        links->SetSceneReference(eScreenType::BattleResults, AssetKey{"Screens/BattleResults"});
        ScreenDefs::SetSceneLinkInfo(links);
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();

        defs = services.battleDefs();
        auto server = std::make_shared<BattleModePlunderServerData>();
        server->battleId = kBattleId;
        server->starScoreRequirements = {40, 90, 140};
        server->SetClientBattle(*defs);
        battle = server;
        initialiseData = CreateWorldScreenInitialiseData(server, {TestUser(kPlayerId, "Player")});
    }

    // A plunder battle of `battleId` with these star requirements and users, the player first.
    void UseBattle(const std::string& battleId, std::vector<std::int32_t> starScoreRequirements,
                   std::vector<std::shared_ptr<BattleUserData>> users)
    {
        auto server = std::make_shared<BattleModePlunderServerData>();
        server->battleId = battleId;
        server->starScoreRequirements = std::move(starScoreRequirements);
        server->SetClientBattle(*defs);
        battle = server;
        initialiseData = CreateWorldScreenInitialiseData(server, std::move(users));
    }

    ScreenWorldPlunder* Open()
    {
        controller->QueueActivation(
            eScreenType::WorldPlunder,
            AssetKey{defs->GetBattleInfo<BattleModeClientData>(battle->battleId)->arenaContentSceneAssetId()},
            initialiseData, nullptr, nullptr, eScreenActivationTransitionType::DeactivateAll);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenWorldPlunder>(eScreenType::WorldPlunder);
    }
    // Opened without the arena's script (its waves and their loot), so that a test sees only what it
    // does itself; the status stays None.
    ScreenWorldPlunder* OpenQuiet()
    {
        ScreenWorld::SetStartsArenaScriptForTesting(false);
        ScreenWorldPlunder* screen = Open();
        ScreenWorld::SetStartsArenaScriptForTesting(true);
        return screen;
    }
    static void Kill(WorldUnit& unit) { unit.base()->health()->Kill(); }
    void Frames(int count, float delta = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }
    void Settle()
    {
        for (int i = 0; i < 100 && (controller->isBusy() || controller->queuedCount() > 0); ++i)
            Frames(1);
        Frames(1);
    }
    GameObject* ArtObject(ScreenWorld& screen, const std::string& name) const
    {
        for (GameObject* root : screen.artSceneInstance().scene->roots())
            if (GameObject* found = root->name() == name ? root : root->FindDescendant(name))
                return found;
        return nullptr;
    }
    // Stops the arena's opening cutscene, as its activator's deactivation would: its phase completes at once.
    void SkipCutscene(ScreenWorld& screen) const
    {
        std::vector<ScreenWorldTimelineActivator*> cutscenes;
        for (GameObject* root : screen.artSceneInstance().scene->roots())
            root->GetComponentsInChildren(cutscenes, true);
        for (ScreenWorldTimelineActivator* cutscene : cutscenes)
            if (cutscene->isActive() && cutscene->director() != nullptr)
                cutscene->director()->Stop();
    }
    ScreenElementTransition* Hud(ScreenWorld& screen, const std::string& name) const
    {
        GameObject* object = screen.gameObject().FindDescendant(name);
        return object != nullptr ? object->GetComponent<ScreenElementTransition>() : nullptr;
    }

    static TypeRegistry BattleComponents()
    {
        TypeRegistry components;
        RegisterBattleWorldComponents(components);
        return components;
    }

    World world;
    WorldUnitInputSource input{world};
    AssetCatalog catalog{AssetCatalog::FindDefaultRoot()};
    TypeRegistry registry = BattleComponents();
    // Before the services, so that they outlive the scenes that read them.
    std::shared_ptr<const BattleDefs> defs;
    std::shared_ptr<const BattleModeServerData> battle;
    std::shared_ptr<ScreenWorldInitialiseData> initialiseData;
    // The perks only where a test loads them.
    GameServices services{world, catalog, registry, 7, eGameDefinitions::Units | eGameDefinitions::Battles};
    // With the catalog, so sprites and fonts are found when the HUD is drawn.
    UISystem& ui = services.ui();
    DocumentLoader& documents = services.documents();
    ScreenController* controller = nullptr;
};

using ScreenWorldTest = ScreenWorldTestOn<>;

} // namespace sf::testing
