#pragma once
// The kinds of reward the backend grants, and the icon sizes reward art comes in.

#include "protocol/RewardType.h"

#include <string_view>

namespace sf
{

using protocol::eRewardType;

// The game's names for the protocol's.
inline std::string_view ToText(eRewardType type)
{
    return protocol::RewardTypeName(type);
}

inline bool EnumFromText(std::string_view text, eRewardType& out)
{
    const auto type = protocol::ParseRewardType(text);
    if (type)
        out = *type;
    return type.has_value();
}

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
