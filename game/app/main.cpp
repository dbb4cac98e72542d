#include "game/app/GameOptions.h"
#include "game/app/GameProgram.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    sf::GameOptionsResult parsed = sf::ParseGameOptions(args);
    if (!parsed.error.empty())
    {
        std::cerr << "saltfire: " << parsed.error << "\n" << sf::GameUsage();
        return 2;
    }
    if (parsed.options.help)
    {
        std::cout << sf::GameUsage();
        return 0;
    }
    return sf::GameProgram(std::move(parsed.options)).Run();
}
