/*
 * Builds the services of one world, installs them in it and tears them down in a fixed order. The
 * constructor registers the record kinds, installs the loaders and random sources, then physics
 * and the bundle itself, and finishes by loading the requested definitions. LoadDefinitions can be
 * called again later, with `_loaded` recording which groups are done. On destruction the scenes go
 * while the services still stand, then the installs, then the service objects.
 */
#include "game/services/GameServices.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/DebugEx.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshAssets.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/content/ContentInfoTypes.h"
#include "game/content/InfoTypeRegistry.h"
#include "game/content/RandomSource.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/units/UnitDefs.h"
#include "game/users/UserInfoTypes.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattleItemDropTables.h"
#include "game/world/perks/PerkDefs.h"

#include <mutex>

namespace sf
{

namespace
{
// True when the two sets share a bit. Units | Perks is 1 | 4 = 5, so testing Battles gives 5 & 2 =
// 0, false. Pass a single flag as `one`: a combined value would match on a partial overlap.
bool Has(eGameDefinitions set, eGameDefinitions one)
{
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}
} // namespace

void RegisterGameInfoTypes()
{
    static std::once_flag once;
    // Threads arriving together wait here until the first has finished registering. If
    // registration throws, the flag stays unset and the next call tries again.
    std::call_once(once,
                   []
                   {
                       InfoTypeRegistry& types = InfoTypeRegistry::shared();
                       RegisterContentInfoTypes(types);
                       RegisterUserInfoTypes(types);
                       // The component areas register their record kinds beside their components.
                       TypeRegistry components;
                       // The component registry is dropped when the lambda ends; the call is made
                       // for the record kinds it registers on the way.
                       RegisterBattleWorldComponents(components);
                   });
}

// Members are built in declaration order, whatever the list says. If the body throws, the
// destructor does not run, but the finished members are destroyed in reverse, `_installs` first.
// The seed is folded for the helpers: 0x0000000100000002 gives 1 ^ 2 = 3 in the low 32 bits.
GameServices::GameServices(World& world, const AssetCatalog& catalog, const TypeRegistry& components,
                           std::uint64_t seed, eGameDefinitions definitions)
    : _world(world), _binding(world), _catalog(catalog),
      _documents(std::make_unique<DocumentLoader>(world, components, catalog)),
      _tweens(std::make_unique<TweenManager>(world)), _ui(std::make_unique<UISystem>(world, &catalog)),
      _meshes(std::make_unique<MeshAssets>(catalog)), _random(seed)
{
    RegisterGameInfoTypes();
    _installs.Install(&_catalog);
    _installs.Install(_documents.get());
    _installs.Install(_meshes.get());
    _installs.Install(&_random);
    // The helpers' engine takes 32 bits; both halves of the seed count.
    RandomSource::Seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
    _physics = std::make_unique<PhysicsWorld>(world, PhysicsSettings::Load(catalog));
    _installs.Install(this);
    LoadDefinitions(definitions);
}

// A group's flag is set only after its load succeeds, so one that threw can be asked for again.
// With Units loaded (1) and All requested (7), Units is skipped and `_loaded` grows to 3, then 7.
void GameServices::LoadDefinitions(eGameDefinitions definitions)
{
    if (Has(definitions, eGameDefinitions::Units) && !Has(_loaded, eGameDefinitions::Units))
    {
        UnitDefs::LoadInfos();
        _loaded = _loaded | eGameDefinitions::Units;
    }
    if (Has(definitions, eGameDefinitions::Battles) && !Has(_loaded, eGameDefinitions::Battles))
    {
        _battleDefs = BattleDefs::Load(_catalog);
        _installs.Install(_battleDefs.get());
        // Only ContentError is absorbed here; other exceptions still leave the method.
        try
        {
            _dropTables = BattleItemDropTables::Load(_catalog);
        }
        catch (const ContentError& error)
        {
            // Battles still run without loot; the content check names the fault.
            DebugEx::LogError(DebugLoggerChannels::kScreen, error.what());
            // An empty table keeps the pointer installed below non-null. The Battles flag is set
            // all the same, so a later call does not retry the drop tables.
            _dropTables = std::make_shared<BattleItemDropTables>();
        }
        _installs.Install(_dropTables.get());
        _loaded = _loaded | eGameDefinitions::Battles;
    }
    if (Has(definitions, eGameDefinitions::Perks) && !Has(_loaded, eGameDefinitions::Perks))
    {
        _perkDefs = PerkDefs::Load();
        _installs.Install(_perkDefs.get());
        _loaded = _loaded | eGameDefinitions::Perks;
    }
}

GameServices::~GameServices()
{
    // The scenes lean on the services, so they go first.
    for (Scene* scene : _world.scenes())
        _world.UnloadScene(*scene);
    // Has to run inside the destructor body: the members, and with them the installed services,
    // are still alive here for objects that use them while being destroyed.
    _world.RunDestructionPass();
}

} // namespace sf
