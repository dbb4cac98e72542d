#pragma once
// The kinds of reward the backend grants. Written in JSON by name; the numbers are the client's.

#include <cstddef>
#include <optional>
#include <string_view>

namespace sf::protocol
{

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

// Indexed by value.
inline constexpr std::string_view kRewardTypeNames[] = {"Chest", "Droptable", "Star",           "Token",
                                                        "Xp",    "UnlockTag", "VirtualCurrency"};

// "" for a value outside the enum.
constexpr std::string_view RewardTypeName(eRewardType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kRewardTypeNames) ? kRewardTypeNames[index] : std::string_view();
}

// Exact names only: the service and the client write them as they stand here.
constexpr std::optional<eRewardType> ParseRewardType(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(kRewardTypeNames); ++i)
        if (kRewardTypeNames[i] == name)
            return static_cast<eRewardType>(i);
    return std::nullopt;
}

} // namespace sf::protocol
