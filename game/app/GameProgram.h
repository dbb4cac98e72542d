#pragma once
// One run of the game: the world, its content and the first scene, then the frame loop until the player
// quits or the requested number of frames has run.

#include "game/app/GameOptions.h"

namespace sf
{

class GameProgram
{
public:
    explicit GameProgram(GameOptions options) : _options(std::move(options)) {}

    // The process exit code: 0 after a clean run, 1 when the game could not start.
    int Run();

private:
    GameOptions _options;
};

} // namespace sf
