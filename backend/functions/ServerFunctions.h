// The thirteen server functions the client calls by name.
#pragma once

#include "backend/functions/FunctionTable.h"

#include <string>
#include <string_view>

namespace sf::backend
{

void RegisterServerFunctions(FunctionTable& table);

// A loadout name without its leading and trailing spaces, as it is checked and stored.
std::string TrimLoadoutName(std::string_view name);
// Valid UTF-8, at most 12 code points, no control characters (the function refuses an empty name itself).
bool IsValidLoadoutName(std::string_view name);

} // namespace sf::backend
