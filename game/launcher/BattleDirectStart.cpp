#include "game/launcher/BattleDirectStart.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/units/WorldUnitInputSource.h"

namespace sf
{

BattleDirectStart::BattleDirectStart(World& world, const AssetCatalog& catalog, ScreenController& screens,
                                     const BattleLaunchOptions& options)
    : _world(world)
{
    UnitAssets::SetCatalog(&catalog);
    UnitDefs::LoadInfos();
    UserDefs::LoadInfos();
    if (BattleDefs::instance() == nullptr)
        BattleDefs::SetInstance(BattleDefs::Load(catalog));
    if (WorldUnitInputSource::Of(world) == nullptr)
        _input = std::make_unique<WorldUnitInputSource>(world);
    if (world.service<Random>() == nullptr)
    {
        _random = std::make_unique<Random>(options.seed);
        world.SetService(_random.get());
    }
    _launch = BattleLauncher(catalog, BattleDefs::shared()).Launch(options, screens);
}

BattleDirectStart::~BattleDirectStart()
{
    if (_random && _world.service<Random>() == _random.get())
        _world.SetService<Random>(nullptr);
    UnitAssets::SetCatalog(nullptr);
}

} // namespace sf
