/*
 * Parses the command line, answers a bad option or a help request at once, and otherwise hands the
 * options and a drivers factory to GameProgram, whose Run gives the exit code. Only a windowed
 * build has a factory that makes a window, renderer and sound.
 */
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/LogConsole.h"
#include "game/app/GameOptions.h"
#include "game/app/GameProgram.h"

#if defined(SALTFIRE_WINDOWED)
#include "engine/platform/SdlWindow.h"
#include "engine/render_gl/GlRenderer.h"
#endif

#include <iostream>
#include <string_view>
#include <vector>

namespace
{

sf::WindowedDriversFactory WindowedDrivers([[maybe_unused]] const sf::GameOptions& options)
{
#if defined(SALTFIRE_WINDOWED)
    // The size is copied into the lambda because main moves the options away before the factory
    // can run.
    return [size = options.windowSize]
    {
        sf::GameDrivers drivers;
        sf::SdlWindowSettings settings{.title = "Saltfire"};
        if (size)
            settings.size = *size;
        auto window = std::make_unique<sf::SdlWindow>(settings);
        drivers.renderer = std::make_unique<sf::GlRenderer>(*window);
        // The renderer was built on the window itself; moving the unique_ptr changes its owner,
        // not its address, so the renderer's window stays where it was.
        drivers.window = std::move(window);
        drivers.clock = sf::FrameClock::Real();
        drivers.paced = true;
        // A machine without sound still plays, silently.
        try
        {
            drivers.audio = sf::SdlAudioOutput::Open();
        }
        catch (const std::exception& e)
        {
            sf::LogConsole::Write(sf::eLogEntryType::Warning, std::string("saltfire: ") + e.what());
        }
        return drivers;
    };
#else
    return {};
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    sf::GameOptionsResult parsed = sf::ParseGameOptions(args);
    if (!parsed.error.empty())
    {
        std::cerr << "saltfire: " << parsed.error << "\n" << sf::GameUsage();
        // Exit code 2 marks a bad command line, while asking for help ends with 0.
        return 2;
    }
    if (parsed.options.help)
    {
        std::cout << sf::GameUsage();
        return 0;
    }
    sf::WindowedDriversFactory windowed = WindowedDrivers(parsed.options);
    return sf::GameProgram(std::move(parsed.options), std::move(windowed)).Run();
}
