/*
 * Puts together a world for simulation without a game around it, and spawns ships into it. The
 * constructor fills the component registry, builds the services over world, catalog and registry,
 * then opens an active scene to receive the spawned objects. Spawn creates objects from asset
 * keys, SpawnNpc adds the unit setup on top, and Frames moves everything forward.
 */
#include "game/services/WorldUnitsArena.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/timeline/TimelineComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/content/AssetLoader.h"
#include "game/ui/VfxController.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitsComponents.h"

namespace sf
{

WorldUnitsArena::WorldUnitsArena(std::uint64_t seed, const std::filesystem::path& assetsRoot,
                                 const RegisterComponents& registerMoreComponents, eGameDefinitions definitions)
    : _catalog(assetsRoot)
{
    // Before any component kind registers its record kinds, so that arenas on other threads only read them.
    RegisterGameInfoTypes();
    // The registry is filled before the services receive it. The caller's extra kinds come after
    // the built-in ones, and an empty function, the default argument, adds none.
    RegisterPhysicsComponents(_registry);
    RegisterTimelineComponents(_registry);
    RegisterRenderComponents(_registry);
    RegisterUIComponents(_registry);
    RegisterUiComponents(_registry);
    RegisterWorldUnitsComponents(_registry);
    if (registerMoreComponents)
        registerMoreComponents(_registry);
    _services = std::make_unique<GameServices>(_world, _catalog, _registry, seed, definitions);
    _world.SetActiveScene(&_world.CreateScene("Arena"));
}

// Members go in reverse order: `_services` first, unloading the scenes, then the input source,
// catalog, registry and world that those objects refer to. Reordering the fields would change
// this.
WorldUnitsArena::~WorldUnitsArena() = default;

GameObject* WorldUnitsArena::LoadTestArena()
{
    return Spawn(kTestArenaKey, glm::vec3(0.0f));
}

// The yaw turns about the y axis, with the other two angles at zero. No world is passed on: the
// loader reaches the one bound to the thread that built the arena, so spawn from that thread.
GameObject* WorldUnitsArena::Spawn(const std::string& key, const glm::vec3& position, float yawDegrees)
{
    return AssetLoader::InstantiateObject(key, position, math::FromEuler({0.0f, yawDegrees, 0.0f}));
}

// Returns null when the spawn fails or when the spawned object has no WorldUnitNpc of its own.
WorldUnitNpc* WorldUnitsArena::SpawnNpc(const std::string& key, const glm::vec3& position, float yawDegrees,
                                        eUnitTargetGroup group, int level, float rateOfFire,
                                        eWorldUnitControlType control)
{
    GameObject* object = Spawn(key, position, yawDegrees);
    auto* npc = object != nullptr ? object->GetComponent<WorldUnitNpc>() : nullptr;
    if (npc == nullptr)
        return nullptr;
    // The unit record is made in memory from JSON, with the key serving as both id and template
    // reference, so no content record has to exist for the ship.
    auto info = std::make_shared<UnitNpcInfo>(
        Json{{"id", key}, {"rateOfFire", rateOfFire}, {"worldTemplateReference", key}}.get<UnitNpcInfo>());
    npc->SetUp(info, level, group);
    // AI stores nothing, leaving the ship with the control it already has. Other values go to hull
    // and gun separately, as either part may be absent.
    if (control != eWorldUnitControlType::AI)
    {
        if (WorldUnitControl* hull = npc->base() != nullptr ? npc->base()->control() : nullptr)
            hull->SetStoredControlType(control);
        if (WorldUnitControl* gun = npc->weapon() != nullptr ? npc->weapon()->control() : nullptr)
            gun->SetStoredControlType(control);
    }
    return npc;
}

// Steps have a fixed length, so results don't depend on real time; a count of zero or less does
// nothing. Seconds rounds to the nearest frame: 0.5 s gives about 30 + 0.5, cut to 30 frames.
void WorldUnitsArena::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        _world.Tick(kFrameTime);
}

} // namespace sf
