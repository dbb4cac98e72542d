#pragma once
// A headless battle world with everything ships need around them (the world's game services over the
// catalog and the seed, and the ships' input source), for the simulator, tests and benchmarks. Spawns
// ships from their templates and steps the world by whole frames.

#include "engine/assets/AssetCatalog.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/GameServices.h"
#include "game/world/units/WorldUnitInputSource.h"
#include "game/world/units/WorldUnitTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sf
{

class GameObject;
class PhysicsWorld;
class WorldUnitNpc;

class WorldUnitsArena
{
public:
    static constexpr const char* kTestArenaKey = "World/TestArena";
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // The component kinds of areas above this one that ship templates hold (the AI's tree nodes); a world
    // that spawns only the test ships needs none.
    using RegisterComponents = std::function<void(TypeRegistry&)>;

    // Throws ContentError when the catalog, the physics settings or the unit definitions are bad.
    explicit WorldUnitsArena(std::uint64_t seed,
                             const std::filesystem::path& assetsRoot = AssetCatalog::FindDefaultRoot(),
                             const RegisterComponents& registerMoreComponents = {},
                             eGameDefinitions definitions = eGameDefinitions::Units);
    ~WorldUnitsArena();
    WorldUnitsArena(const WorldUnitsArena&) = delete;
    WorldUnitsArena& operator=(const WorldUnitsArena&) = delete;

    World& world() { return _world; }
    GameServices& services() { return *_services; }
    PhysicsWorld& physics() { return _services->physics(); }
    WorldUnitInputSource& input() { return _input; }
    Random& random() { return _services->random(); }
    DocumentLoader& loader() { return _services->documents(); }
    const AssetCatalog& catalog() const { return _catalog; }

    // The sea, the island, the light and the camera.
    GameObject* LoadTestArena();
    // A tracked instance at a pose on the sea plane (yaw in degrees, 0 along +z); null when it fails.
    GameObject* Spawn(const std::string& key, const glm::vec3& position, float yawDegrees = 0.0f);
    // An NPC ship set up at `level` in `group`, firing every `rateOfFire` seconds; control None leaves
    // both of its control objects off (a scripted ship).
    WorldUnitNpc* SpawnNpc(const std::string& key, const glm::vec3& position, float yawDegrees, eUnitTargetGroup group,
                           int level, float rateOfFire, eWorldUnitControlType control = eWorldUnitControlType::AI);

    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrameTime + 0.5f)); }

private:
    World _world;
    TypeRegistry _registry;
    AssetCatalog _catalog;
    // Outlives the services, whose going takes the ships that read it.
    WorldUnitInputSource _input{_world};
    std::unique_ptr<GameServices> _services;
};

} // namespace sf
