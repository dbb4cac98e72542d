#pragma once
// Everything one world of the game leans on, built from its asset catalog and a seed: the document loader
// (and so the asset loader), physics, tweens, the UI, the mesh assets, the unit, battle and perk
// definitions, the item drop tables and the random sources. Each is installed as a service of the world
// (world().service<T>()), the bundle itself too; the world is bound to the building thread for the static
// fronts that reach it (see World::bound), and the bundle takes them all away again when it goes, the
// world's scenes first.
// A world and its bundle stay on one thread; two bundles on two threads are two battles that never meet.

#include "engine/assets/DocumentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

#include <cstdint>
#include <memory>

namespace sf
{

class AssetCatalog;
class BattleDefs;
class MeshAssets;
class TweenManager;
class BattleItemDropTables;
class PerkDefs;
class PhysicsWorld;
class TypeRegistry;

// Which content definitions a bundle loads; a tool that checks the content itself loads none.
enum class eGameDefinitions : std::uint8_t
{
    None = 0,
    Units = 1 << 0,
    // The battle list and rulesets, and the item drop tables.
    Battles = 1 << 1,
    Perks = 1 << 2,
    All = Units | Battles | Perks
};

constexpr eGameDefinitions operator|(eGameDefinitions a, eGameDefinitions b)
{
    return static_cast<eGameDefinitions>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// The record kinds every world reads, registered once per process; read-only afterwards, so worlds on
// several threads share them. The bundle calls it; call it before starting worlds on other threads.
void RegisterGameInfoTypes();

class GameServices
{
public:
    // Throws ContentError when the physics settings or a definition asked for cannot be read; what was
    // installed by then is taken away again.
    GameServices(World& world, const AssetCatalog& catalog, const TypeRegistry& components, std::uint64_t seed,
                 eGameDefinitions definitions = eGameDefinitions::All);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    World& world() { return _world; }
    const AssetCatalog& catalog() const { return _catalog; }
    DocumentLoader& documents() { return *_documents; }
    PhysicsWorld& physics() { return *_physics; }
    TweenManager& tweens() { return *_tweens; }
    UISystem& ui() { return *_ui; }
    Random& random() { return _random; }
    // Loads and installs the definitions asked for that are not loaded yet: they are kept for the run, so
    // a second call leaves what is loaded alone. Throws ContentError as the constructor does.
    void LoadDefinitions(eGameDefinitions definitions);
    eGameDefinitions loadedDefinitions() const { return _loaded; }
    // Null for a bundle without those definitions.
    const std::shared_ptr<const BattleDefs>& battleDefs() const { return _battleDefs; }

private:
    World& _world;
    World::ThreadBinding _binding;
    const AssetCatalog& _catalog;
    std::unique_ptr<DocumentLoader> _documents;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<UISystem> _ui;
    std::unique_ptr<MeshAssets> _meshes;
    Random _random;
    std::shared_ptr<const BattleDefs> _battleDefs;
    std::shared_ptr<const BattleItemDropTables> _dropTables;
    std::shared_ptr<const PerkDefs> _perkDefs;
    eGameDefinitions _loaded = eGameDefinitions::None;
    // Last, so that the services leave the world before any of them goes.
    ServiceInstalls _installs{_world};
};

} // namespace sf
