// The numbered schema migrations, compiled into the binary from migrations/<dialect>/NNNN_name.sql.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace sf::backend
{

struct MigrationScript
{
    int version;
    std::string_view name;
    std::string_view sql;
};

// Ascending by version; empty for an unknown dialect.
std::span<const MigrationScript> MigrationScriptsFor(std::string_view dialect);

// Brings a database from `currentVersion` to the newest script, one transaction per script through `apply`.
// Refuses a database newer than this binary and a gap in the numbering. Returns the resulting version.
int RunMigrations(std::string_view dialect, int currentVersion,
                  const std::function<void(const MigrationScript&)>& apply);

} // namespace sf::backend
