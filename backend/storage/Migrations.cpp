/*
 * Checks the built-in scripts against a database's version and passes the ones it lacks to the
 * caller in ascending order. All checks come before the first script runs, so a refused database
 * has had no script applied.
 */
#include "backend/storage/Migrations.h"

#include "backend/storage/StoreError.h"

#include <string>

namespace sf::backend
{

int RunMigrations(std::string_view dialect, int currentVersion,
                  const std::function<void(const MigrationScript&)>& apply)
{
    const auto scripts = MigrationScriptsFor(dialect);
    if (scripts.empty())
    {
        throw StoreError("no migrations are built in for the database kind " + std::string(dialect));
    }
    for (std::size_t i = 0; i < scripts.size(); ++i)
    {
        // Index 0 must hold version 1, so versions 1, 2, 4 fail at the third script.
        if (scripts[i].version != static_cast<int>(i) + 1)
        {
            throw StoreError("built-in migration " + std::string(scripts[i].name) + " breaks the numbering");
        }
    }
    const int newest = scripts.back().version;
    if (currentVersion > newest)
    {
        throw StoreError("the database has schema version " + std::to_string(currentVersion) +
                         ", newer than this server's " + std::to_string(newest) + "; refusing to start");
    }
    for (const MigrationScript& script : scripts)
    {
        // From version 2 with four scripts, this applies 3 and 4. An exception from the callback
        // ends the loop.
        if (script.version > currentVersion)
        {
            apply(script);
            currentVersion = script.version;
        }
    }
    return currentVersion;
}

} // namespace sf::backend
