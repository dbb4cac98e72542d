#pragma once
// The kinds of reward the backend grants, and the icon sizes reward art comes in.

#include <string_view>

namespace sf
{

// Written in JSON as the value's name.
enum class eRewardType
{
    Chest = 0,
    Droptable = 1,
    Star = 2,
    Token = 3,
    Xp = 4,
    UnlockTag = 5,
    VirtualCurrency = 6,
};

std::string_view ToText(eRewardType type);
bool EnumFromText(std::string_view text, eRewardType& out);

enum class eSize
{
    None = 0,
    Small = 1,
    Medium = 2,
    Large = 3,
    ExtraLarge = 4,
};

// "Small", "Medium", "Large", "ExtraLarge"; "" for anything else.
std::string_view SizeName(eSize size);

} // namespace sf
