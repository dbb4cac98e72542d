// saltfire-sim: headless tools on the game's own code.

#include "tools/sim/SimCommands.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return sf::RunSimCommand(args, std::cout, std::cerr);
}
