#pragma once
// A headless battle world on a real arena, for the simulator and tests: the catalog, the loader with
// every battle component, physics, the input source, the unit definitions and one seeded random source.
// Loads an arena's art scene and steps the world by whole frames.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sf
{

class PhysicsWorld;
class Scene;
class ScreenWorldItemController;
class ScreenWorldUnitController;
class WorldUnitInputSource;

class BattleArenaWorld
{
public:
    static constexpr const char* kLandJorosRestArt = "World/Arenas/LandJorosRest/Art";
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Throws ContentError when the catalog, the physics settings or the unit definitions are bad.
    explicit BattleArenaWorld(std::uint64_t seed,
                              const std::filesystem::path& assetsRoot = AssetCatalog::FindDefaultRoot());
    ~BattleArenaWorld();
    BattleArenaWorld(const BattleArenaWorld&) = delete;
    BattleArenaWorld& operator=(const BattleArenaWorld&) = delete;

    // The art scene, made the active one; throws ContentError naming the node of a bad document.
    Scene& LoadArena(const std::string& key = kLandJorosRestArt);
    // The arena's one unit controller, or null before an arena is loaded.
    ScreenWorldUnitController* unitController() const;
    ScreenWorldItemController* itemController() const;

    World& world() { return _world; }
    DocumentLoader& loader() { return *_loader; }
    Random& random() { return _random; }
    PhysicsWorld& physics() { return *_physics; }
    WorldUnitInputSource& input() { return *_input; }
    Scene* arena() const { return _arena; }

    void Frames(int count);
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrameTime + 0.5f)); }

private:
    World _world;
    TypeRegistry _registry;
    AssetCatalog _catalog;
    Random _random;
    std::unique_ptr<DocumentLoader> _loader;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<WorldUnitInputSource> _input;
    Scene* _arena = nullptr;
};

} // namespace sf
