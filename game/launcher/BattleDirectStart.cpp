#include "game/launcher/BattleDirectStart.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/users/CharacterDefs.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/units/WorldUnitInputSource.h"

namespace sf
{

BattleDirectStart::BattleDirectStart(World& world, const AssetCatalog& catalog, std::shared_ptr<const BattleDefs> defs,
                                     ScreenController& screens, const BattleLaunchOptions& options)
    : _world(world)
{
    UserDefs::LoadInfos();
    // The start-up sequence is skipped, and with it the dialogues an arena may open.
    CharacterDefs::LoadInfos();
    DialogueDefs::LoadInfos();
    if (WorldUnitInputSource::Of(world) == nullptr)
        _input = std::make_unique<WorldUnitInputSource>(world);
    // The battle draws from its own seed whatever the game drew before it.
    _previousRandom = world.service<Random>();
    _random = std::make_unique<Random>(options.seed);
    world.SetService(_random.get());
    try
    {
        _launch = BattleLauncher(catalog, std::move(defs)).Launch(options, screens);
    }
    catch (...)
    {
        world.SetService(_previousRandom);
        throw;
    }
}

BattleDirectStart::~BattleDirectStart()
{
    if (_world.service<Random>() == _random.get())
        _world.SetService(_previousRandom);
}

} // namespace sf
