/*
 * Builds the services, battle definitions and server data a world screen needs, then opens that
 * screen and finds objects in it for the tests. The constructor prepares everything, Open queues
 * the activation and ticks the world until the controller is idle, and Frames moves time on from
 * there. The lookups work on the screen that Open returns. Battle definitions, scene links and the
 * asset loader are reached through static setters, so the destructor clears them for the next
 * test.
 */
#pragma once
// The repository's content, a screen controller, and the onboarding battle's world screen opened through it
// the way the find-users screen opens it: the arena's content section as the scene override.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/world/battle/ScreenWorldPlunder.h"
#include "game/world/battle/WorldBattleComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf::testing
{

inline constexpr const char* kBattleId = "BattlePlunderJorosRestOnboarding1Info";

class ScreenWorldTest : public ::testing::Test
{
protected:
    ScreenWorldTest()
        : catalog(AssetCatalog::FindDefaultRoot()), settings(PhysicsSettings::Load(catalog)),
          documents(world, registry, catalog)
    {
        ui.SetScreenSize(glm::vec2(1920, 1080));
        // The document loader holds this registry, so the component types are registered before
        // anything is loaded through it.
        RegisterPhysicsComponents(registry);
        RegisterWorldAIComponents(registry);
        RegisterWorldBattleComponents(registry);
        world.SetService<LayerNames>(&settings.layers);
        world.SetService(&documents);
        AssetLoader::SetUp(&documents);
        ScreenDefs::SetSceneLinkInfo(std::make_shared<ScreenSceneLinkInfo>());
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();

        defs = BattleDefs::Load(catalog);
        BattleDefs::SetInstance(defs);
        auto server = std::make_shared<BattleModePlunderServerData>();
        server->battleId = kBattleId;
        server->starScoreRequirements = {40, 90, 140};
        // Ties the server data to the client definitions through the battle id, which therefore
        // has to be set first.
        server->SetClientBattle(*defs);
        battle = server;
        initialiseData = CreateWorldScreenInitialiseData(server, {std::make_shared<BattleUserData>("player", UnitLoadout("Player", {}))});
    }
    ~ScreenWorldTest() override
    {
        // The static holders would otherwise outlast this fixture; the asset loader in particular
        // was given the address of a member that is about to be destroyed.
        BattleDefs::SetInstance(nullptr);
        ScreenDefs::SetSceneLinkInfo(nullptr);
        AssetLoader::SetUp(nullptr);
    }

    ScreenWorldPlunder* Open()
    {
        // The arena scene is looked up by the same battle id as the server data, so the screen and
        // its content belong to one battle.
        controller->QueueActivation(eScreenType::WorldPlunder,
                                    AssetKey{defs->GetBattleInfo<BattleModeClientData>(battle->battleId)->arenaContentSceneAssetId()}, initialiseData,
                                    nullptr, nullptr, eScreenActivationTransitionType::DeactivateAll);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenWorldPlunder>(eScreenType::WorldPlunder);
    }
    void Frames(int count, float delta = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }
    // Ticks until nothing is active or queued, but for at most 100 frames, 2 seconds at the
    // default step, so a stuck transition fails the test's own checks instead of hanging it. One
    // further frame always runs after that.
    void Settle()
    {
        for (int i = 0; i < 100 && (controller->isBusy() || controller->queuedCount() > 0); ++i)
            Frames(1);
        Frames(1);
    }
    // Each root is compared by name before its descendants are searched, and the first match in
    // root order wins. The art scene must be loaded, since it is dereferenced unchecked; an
    // unknown name gives null.
    GameObject* ArtObject(ScreenWorld& screen, const std::string& name) const
    {
        for (GameObject* root : screen.artSceneInstance().scene->roots())
            if (GameObject* found = root->name() == name ? root : root->FindDescendant(name))
                return found;
        return nullptr;
    }
    // Null means either that no object has this name or that the object has no transition
    // component.
    ScreenElementTransition* Hud(ScreenWorld& screen, const std::string& name) const
    {
        GameObject* object = screen.gameObject().FindDescendant(name);
        return object != nullptr ? object->GetComponent<ScreenElementTransition>() : nullptr;
    }

    // Declaration order matters here: members are built from top to bottom and destroyed in
    // reverse. The tweens, the UI and the documents take the world, the settings are read from the
    // catalog, and the documents also need the registry.
    World world;
    TweenManager tweens{world};
    UISystem ui{world, nullptr};
    TypeRegistry registry;
    AssetCatalog catalog;
    PhysicsSettings settings;
    DocumentLoader documents;
    ScreenController* controller = nullptr;
    std::shared_ptr<const BattleDefs> defs;
    std::shared_ptr<const BattleModeServerData> battle;
    // Not const, unlike the two above, so a test can adjust it before Open passes it on.
    std::shared_ptr<ScreenWorldInitialiseData> initialiseData;
};

} // namespace sf::testing
