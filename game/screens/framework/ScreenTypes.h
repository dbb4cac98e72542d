#pragma once
// The screen framework's shared names: screen types, how an activation treats the screens already shown,
// screen and transition statuses, element-transition directions, and the initialise-data marker.

#include <string_view>

namespace sf
{

enum class eScreenType
{
    None = 0,
    AppLoading = 1,
    BattleResults = 2,
    ChestReward = 3,
    Debug = 4,
    Dialogue = 5,
    FindUsers = 6,
    GenericPopup = 7,
    Hub = 8,
    Policy = 9,
    Reputation = 10,
    Settings = 11,
    Shipyard = 12,
    ShipyardComponent = 13,
    StarSlot = 14,
    WorldPlunder = 15,
    BattleSelect = 16
};
std::string_view ToText(eScreenType type);
bool EnumFromText(std::string_view text, eScreenType& out);

enum class eScreenActivationTransitionType
{
    None = 0,
    CacheCurrent = 1,
    DeactivateCurrent = 2,
    DeactivateAll = 3
};
bool EnumFromText(std::string_view text, eScreenActivationTransitionType& out);

enum class eScreenStatus
{
    None = 0,
    Active = 1,
    Cached = 2,
    Inactive = 3
};

enum class eScreenTransitionStatus
{
    None = 0,
    Activating = 1,
    Deactivating = 2,
    Caching = 3,
    Uncaching = 4
};

enum class eScreenElementTransitionDirection
{
    In = 0,
    Out = 1
};
bool EnumFromText(std::string_view text, eScreenElementTransitionDirection& out);

enum class eDirection
{
    None = 0,
    Down = 1,
    Up = 2,
    Left = 3,
    Right = 4
};
bool EnumFromText(std::string_view text, eDirection& out);

// The set-up record a screen receives from whoever queued it; each screen defines its own kind.
class IScreenInitialiseData
{
public:
    virtual ~IScreenInitialiseData() = default;
};

} // namespace sf
