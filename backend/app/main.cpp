// saltfire-backend: serves the game backend, or runs one admin command against its database.
#include "backend/app/BackendService.h"
#include "backend/app/SettingsLoader.h"
#include "backend/core/Accounts.h"
#include "backend/core/Content.h"
#include "backend/storage/StoreFactory.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace
{

// Exit status for a command line that could not be accepted; a command that starts and then fails
// returns 1, so a calling script can tell the two apart.
constexpr int kExitUsage = 2;

void PrintHelp()
{
    std::cout << "Usage: saltfire-backend [SETTINGS]                   serve the game backend\n"
                 "       saltfire-backend grant-developer PLAYER_ID [SETTINGS]   mark a development account\n"
                 "       saltfire-backend check-content [--content DIR]          validate the content and exit\n"
                 "\nSettings:\n"
              << sf::backend::SettingsHelp();
}

int Usage(const std::vector<std::string>& problems)
{
    for (const std::string& problem : problems)
    {
        std::cerr << "saltfire-backend: " << problem << "\n";
    }
    std::cerr << "Run saltfire-backend --help for the list of settings.\n";
    return kExitUsage;
}

// Blocks the calling thread until SIGINT or SIGTERM arrives. An exception from Start passes
// through to main, which prints it and returns 1.
int Serve(const sf::backend::BackendSettings& settings)
{
    // Blocked before any thread starts, so every thread inherits the mask and only sigwait sees the signals.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    auto service = sf::backend::BackendService::Start(settings);
    // std::endl flushes, which matters when stdout is a pipe: the next step blocks, and a parent
    // process waiting for the address would otherwise not see it.
    std::cout << "listening on " << service->url() << std::endl;
    int received = 0;
    // A signal that arrived while Start was still running stays pending because of the mask, and
    // is taken here at once.
    sigwait(&signals, &received);
    std::cerr << "saltfire-backend: stopping\n";
    service->Stop();
    return 0;
}

int GrantDeveloper(const sf::backend::BackendSettings& settings, const std::string& playerId)
{
    auto store = sf::backend::OpenStore({settings.database, 2, true});
    if (!sf::backend::Accounts::GrantDeveloper(*store, playerId))
    {
        std::cerr << "saltfire-backend: no player " << playerId << "\n";
        return 1;
    }
    std::cout << "player " << playerId << " is now a development account\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const sf::backend::SettingsResult loaded =
        sf::backend::LoadSettings(arguments, [](const char* name) { return std::getenv(name); });
    if (loaded.helpRequested)
    {
        PrintHelp();
        return 0;
    }
    // Copied because the checks below add command errors to the setting errors, so one run reports
    // both kinds.
    std::vector<std::string> problems = loaded.errors;
    const std::vector<std::string>& operands = loaded.operands;
    // Serving is chosen by giving no operand at all. The word "serve" typed out counts as an
    // operand and ends in the unknown command branch.
    const std::string command = operands.empty() ? "serve" : operands[0];
    if (command == "grant-developer" && operands.size() != 2)
    {
        problems.push_back("grant-developer needs exactly one PLAYER_ID");
    }
    else if (command == "check-content" && operands.size() != 1)
    {
        problems.push_back("check-content takes no operands");
    }
    else if (command != "grant-developer" && command != "check-content" && !operands.empty())
    {
        problems.push_back("unknown command " + command);
    }
    // Only serving needs the title id, which Login compares with the one the client sends; the
    // admin commands run without it.
    if (command == "serve" && loaded.settings.titleId.empty())
    {
        problems.push_back("--title-id: is required (5 characters)");
    }
    if (!problems.empty())
    {
        return Usage(problems);
    }
    try
    {
        if (command == "grant-developer")
        {
            return GrantDeveloper(loaded.settings, operands[1]);
        }
        if (command == "check-content")
        {
            // The loaded content is dropped, as only the check matters: Load throws when it finds
            // a problem, so the next line is reached for consistent content only.
            sf::backend::Content::Load(loaded.settings.contentDir);
            std::cout << "content in " << loaded.settings.contentDir << " is consistent\n";
            return 0;
        }
        return Serve(loaded.settings);
    }
    catch (const std::exception& error)
    {
        std::cerr << "saltfire-backend: " << error.what() << "\n";
        return 1;
    }
}
