#pragma once
// What `saltfire --battle ID` adds to a running game to start straight into a battle: the bot names the
// start-up sequence would have loaded, the ships' input source and a random source of the battle's own
// from its seed, and then the battle's world screen queued on the game's screen controller. Lives as long
// as the game's world does.

#include "game/launcher/BattleLauncher.h"

#include <memory>

namespace sf
{

class AssetCatalog;
class BattleDefs;
class Random;
class ScreenController;
class World;
class WorldUnitInputSource;

class BattleDirectStart
{
public:
    // Throws BattleLaunchError or ContentError saying why the battle cannot start.
    BattleDirectStart(World& world, const AssetCatalog& catalog, std::shared_ptr<const BattleDefs> defs,
                      ScreenController& screens, const BattleLaunchOptions& options);
    ~BattleDirectStart();
    BattleDirectStart(const BattleDirectStart&) = delete;
    BattleDirectStart& operator=(const BattleDirectStart&) = delete;

    const BattleLaunch& launch() const { return _launch; }

private:
    World& _world;
    std::unique_ptr<WorldUnitInputSource> _input;
    std::unique_ptr<Random> _random;
    Random* _previousRandom = nullptr;
    BattleLaunch _launch;
};

} // namespace sf
