/*
 * Builds a self-contained world for ships: component kinds, loader, physics, input and random
 * numbers, with one active scene called "Arena". Objects are then spawned by key and time moves
 * only through Frames. The asset loader and the unit catalog are process-wide slots pointing into
 * this arena, so two arenas alive at once would overwrite each other's. Destruction empties the
 * world before it clears those slots.
 */
#include "game/world/units/WorldUnitsArena.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/content/AssetLoader.h"
#include "game/ui/VfxController.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitsComponents.h"

namespace sf
{

WorldUnitsArena::WorldUnitsArena(std::uint64_t seed, const std::filesystem::path& assetsRoot,
                                 const RegisterComponents& registerMoreComponents)
    : _catalog(assetsRoot), _random(seed)
{
    RegisterPhysicsComponents(_registry);
    RegisterTimelineComponents(_registry);
    RegisterRenderComponents(_registry);
    RegisterUIComponents(_registry);
    // Not a repeat of RegisterUIComponents above: the two names differ only in case and are
    // separate functions.
    RegisterUiComponents(_registry);
    RegisterWorldUnitsComponents(_registry);
    // The caller's own kinds come last, after the built-in ones and before the loader is made; an
    // empty callback is skipped.
    if (registerMoreComponents)
        registerMoreComponents(_registry);
    _loader = std::make_unique<DocumentLoader>(_world, _registry, _catalog);
    _world.SetService(_loader.get());
    _physics = std::make_unique<PhysicsWorld>(_world, PhysicsSettings::Load(_catalog));
    _input = std::make_unique<WorldUnitInputSource>(_world);
    _world.SetService(&_random);
    UnitAssets::SetCatalog(&_catalog);
    AssetLoader::SetUp(_loader.get());
    try
    {
        // Runs after both slots are set. If it throws, they are cleared again and the exception
        // goes on to the caller.
        UnitDefs::LoadInfos();
    }
    catch (...)
    {
        // No destructor runs for a half-built arena: the process-wide slots must not outlive its world.
        AssetLoader::SetUp(nullptr);
        UnitAssets::SetCatalog(nullptr);
        throw;
    }
    _world.SetActiveScene(&_world.CreateScene("Arena"));
}

WorldUnitsArena::~WorldUnitsArena()
{
    // Scenes go first and the destruction pass follows while the loader, catalog and random
    // service are still in place, so that components being destroyed can still reach them.
    for (Scene* scene : _world.scenes())
        _world.UnloadScene(*scene);
    _world.RunDestructionPass();
    AssetLoader::SetUp(nullptr);
    UnitAssets::SetCatalog(nullptr);
    _world.SetService<Random>(nullptr);
    _world.SetService<DocumentLoader>(nullptr);
}

GameObject* WorldUnitsArena::LoadTestArena()
{
    return Spawn(kTestArenaKey, glm::vec3(0.0f));
}

GameObject* WorldUnitsArena::Spawn(const std::string& key, const glm::vec3& position, float yawDegrees)
{
    // Only the yaw is taken, in degrees, so objects spawn upright.
    return AssetLoader::InstantiateObject(key, position, math::FromEuler({0.0f, yawDegrees, 0.0f}));
}

WorldUnitNpc* WorldUnitsArena::SpawnNpc(const std::string& key, const glm::vec3& position, float yawDegrees,
                                        eUnitTargetGroup group, int level, float rateOfFire,
                                        eWorldUnitControlType control)
{
    GameObject* object = Spawn(key, position, yawDegrees);
    auto* npc = object != nullptr ? object->GetComponent<WorldUnitNpc>() : nullptr;
    // Covers both a failed spawn and an object that has no WorldUnitNpc; in the second case the
    // object stays in the world.
    if (npc == nullptr)
        return nullptr;
    // A minimal info made on the spot, not looked up among the loaded ones: the key serves both as
    // id and as template reference.
    auto info = std::make_shared<UnitNpcInfo>(
        Json{{"id", key}, {"rateOfFire", rateOfFire}, {"worldTemplateReference", key}}.get<UnitNpcInfo>());
    npc->SetUp(info, level, group);
    // AI leaves the controls as SetUp made them. Another type is stored on hull and gun
    // separately, and either is skipped if the ship lacks it.
    if (control != eWorldUnitControlType::AI)
    {
        if (WorldUnitControl* hull = npc->base() != nullptr ? npc->base()->control() : nullptr)
            hull->SetStoredControlType(control);
        if (WorldUnitControl* gun = npc->weapon() != nullptr ? npc->weapon()->control() : nullptr)
            gun->SetStoredControlType(control);
    }
    return npc;
}

void WorldUnitsArena::Frames(int count)
{
    // Each tick has the same length, so the simulated time is count times kFrameTime whatever the
    // real time; a count of 0 or less does nothing.
    for (int i = 0; i < count; ++i)
        _world.Tick(kFrameTime);
}

} // namespace sf
