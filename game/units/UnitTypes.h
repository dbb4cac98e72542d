#pragma once
// Names shared by everything that speaks of a user ship's three components.

#include <string_view>

namespace sf
{

enum class eUnitUserComponentType
{
    None = 0,
    Hull = 1,
    Weapon = 2,
    Captain = 3
};

std::string_view ToText(eUnitUserComponentType type);
bool EnumFromText(std::string_view text, eUnitUserComponentType& out);

} // namespace sf
