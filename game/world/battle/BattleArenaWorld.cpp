/*
 * Sets up a whole battle world in the constructor and steps it at a fixed frame time. The loader
 * and the random source become services of the world, while the catalog and the loader are also
 * handed to static holders, so keep one of these worlds alive at a time: the destructor clears
 * those holders. LoadArena remembers the scene that the controller lookups then search.
 */
#include "game/world/battle/BattleArenaWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/AssetLoader.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/battle/WorldBattleComponents.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/units/WorldUnitInputSource.h"
#include "game/world/units/WorldUnitsComponents.h"

namespace sf
{

BattleArenaWorld::BattleArenaWorld(std::uint64_t seed, const std::filesystem::path& assetsRoot)
    : _catalog(assetsRoot), _random(seed)
{
    RegisterBattleWorldComponents(_registry);
    _loader = std::make_unique<DocumentLoader>(_world, _registry, _catalog);
    _world.SetService(_loader.get());
    _physics = std::make_unique<PhysicsWorld>(_world, PhysicsSettings::Load(_catalog));
    _input = std::make_unique<WorldUnitInputSource>(_world);
    _world.SetService(&_random);
    // These come before the definitions load: LoadInfos takes no arguments, so it can reach
    // content only through state set earlier.
    UnitAssets::SetCatalog(&_catalog);
    AssetLoader::SetUp(_loader.get());
    UnitDefs::LoadInfos();
    PerkDefs::CreateSingletonInstance();
}

BattleArenaWorld::~BattleArenaWorld()
{
    // Members die in reverse order, the input, physics and loader before the world, so the scene
    // objects are destroyed here while all of those still exist.
    for (Scene* scene : _world.scenes())
        _world.UnloadScene(*scene);
    _world.RunDestructionPass();
    AssetLoader::SetUp(nullptr);
    UnitAssets::SetCatalog(nullptr);
    _world.SetService<Random>(nullptr);
    _world.SetService<DocumentLoader>(nullptr);
}

Scene& BattleArenaWorld::LoadArena(const std::string& key)
{
    _arena = &_loader->LoadScene(key);
    _world.SetActiveScene(_arena);
    return *_arena;
}

namespace
{

template <typename T> T* FindInArena(const Scene* arena)
{
    if (arena == nullptr)
        return nullptr;
    // Takes the first match in root order; true includes hidden objects.
    for (GameObject* root : arena->roots())
        if (auto* found = root->GetComponentInChildren<T>(true))
            return found;
    return nullptr;
}

} // namespace

ScreenWorldUnitController* BattleArenaWorld::unitController() const
{
    return FindInArena<ScreenWorldUnitController>(_arena);
}

ScreenWorldItemController* BattleArenaWorld::itemController() const
{
    return FindInArena<ScreenWorldItemController>(_arena);
}

void BattleArenaWorld::Frames(int count)
{
    // Seconds rounds to whole frames: 0.51 s gives 30.6 + 0.5, so 31 ticks.
    for (int i = 0; i < count; ++i)
        _world.Tick(kFrameTime);
}

} // namespace sf
