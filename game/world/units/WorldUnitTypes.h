#pragma once
// Names shared across the parts of a ship in battle.

#include <string_view>

namespace sf
{

class WorldUnitBaseHealth;
class WorldUnitBaseTarget;

// Units of different groups are enemies; every user ship, the player's and the bots', is in User.
enum class eUnitTargetGroup
{
    None = 0,
    User = 1,
    Default = 2
};

// Who steers a unit.
enum class eWorldUnitControlType
{
    None = 0,
    Player = 1,
    AI = 2
};

std::string_view ToText(eUnitTargetGroup group);
bool EnumFromText(std::string_view text, eUnitTargetGroup& out);
std::string_view ToText(eWorldUnitControlType type);
bool EnumFromText(std::string_view text, eWorldUnitControlType& out);

} // namespace sf
