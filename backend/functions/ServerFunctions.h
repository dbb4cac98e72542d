// The thirteen server functions the client calls by name.
#pragma once

#include "backend/functions/FunctionTable.h"

#include <string_view>

namespace sf::backend
{

void RegisterServerFunctions(FunctionTable& table);

// Valid UTF-8, at most 12 code points, no control characters; the empty name is allowed.
bool IsValidLoadoutName(std::string_view name);

} // namespace sf::backend
