#pragma once
// What `saltfire --battle ID` adds to a running game to start straight into a battle: the unit definitions
// and bot names the start-up sequence would have loaded, the ships' input source and the world's random
// source, and then the battle's world screen queued on the game's screen controller. Lives as long as the
// game's world does.

#include "game/launcher/BattleLauncher.h"

#include <memory>

namespace sf
{

class AssetCatalog;
class Random;
class ScreenController;
class World;
class WorldUnitInputSource;

class BattleDirectStart
{
public:
    // Throws BattleLaunchError or ContentError saying why the battle cannot start.
    BattleDirectStart(World& world, const AssetCatalog& catalog, ScreenController& screens,
                      const BattleLaunchOptions& options);
    ~BattleDirectStart();
    BattleDirectStart(const BattleDirectStart&) = delete;
    BattleDirectStart& operator=(const BattleDirectStart&) = delete;

    const BattleLaunch& launch() const { return _launch; }

private:
    World& _world;
    std::unique_ptr<WorldUnitInputSource> _input;
    std::unique_ptr<Random> _random;
    BattleLaunch _launch;
};

} // namespace sf
