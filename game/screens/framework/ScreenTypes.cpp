/*
 * Converts the screen framework's enums from text, and screen types to text as well, using tables
 * in which a name's position is its enum value. Settings is 11, for example, and its name stands
 * at index 11. The tables must therefore keep the order of the enums, without gaps.
 */
#include "game/screens/framework/ScreenTypes.h"

#include <array>
#include <utility>

namespace sf
{
namespace
{
constexpr std::array<std::string_view, 17> kScreenNames{
    "None",      "AppLoading",        "BattleResults", "ChestReward",  "Debug",       "Dialogue",
    "FindUsers", "GenericPopup",      "Hub",           "Policy",       "Reputation",  "Settings",
    "Shipyard",  "ShipyardComponent", "StarSlot",      "WorldPlunder", "BattleSelect"};

// The match is exact, including case. When nothing matches, `out` is left untouched, so a default
// set by the caller survives.
template <typename E, std::size_t N>
bool FromNames(std::string_view text, const std::array<std::string_view, N>& names, E& out)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text)
            return out = static_cast<E>(i), true;
    return false;
}
} // namespace

std::string_view ToText(eScreenType type)
{
    // The unsigned cast turns a negative value into a huge one, so the single upper bound check
    // covers both ends.
    const auto i = static_cast<std::size_t>(type);
    return i < kScreenNames.size() ? kScreenNames[i] : "Unknown";
}

bool EnumFromText(std::string_view text, eScreenType& out)
{
    return FromNames(text, kScreenNames, out);
}

bool EnumFromText(std::string_view text, eScreenActivationTransitionType& out)
{
    static constexpr std::array<std::string_view, 4> kNames{"None", "CacheCurrent", "DeactivateCurrent",
                                                            "DeactivateAll"};
    return FromNames(text, kNames, out);
}

bool EnumFromText(std::string_view text, eScreenElementTransitionDirection& out)
{
    static constexpr std::array<std::string_view, 2> kNames{"In", "Out"};
    return FromNames(text, kNames, out);
}

bool EnumFromText(std::string_view text, eDirection& out)
{
    static constexpr std::array<std::string_view, 5> kNames{"None", "Down", "Up", "Left", "Right"};
    return FromNames(text, kNames, out);
}

} // namespace sf
