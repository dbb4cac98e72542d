#pragma once
// `saltfire-sim units [--json]`: each hull's health and speed, each weapon's damage per second and each
// captain's ability damage at levels 1, 5 and 10, read from the content.

#include <iosfwd>
#include <span>
#include <string>

namespace sf
{

class AssetCatalog;

// 0 on success, 1 when the content cannot be read (the reason on `err`), 2 for unknown arguments.
int RunUnitsCommand(const AssetCatalog& catalog, std::span<const std::string> args, std::ostream& out,
                    std::ostream& err);

} // namespace sf
