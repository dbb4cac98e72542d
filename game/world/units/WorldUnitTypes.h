#pragma once
// Names shared across the parts of a ship in battle.

#include <string_view>

namespace sf
{

class WorldUnit;
class WorldUnitBase;
class WorldUnitBaseHealth;
class WorldUnitBaseMovement;
class WorldUnitBaseTarget;
class WorldUnitWeapon;
class WorldUnitUserCaptain;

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

// Every part that acts for its unit (attack triggers, targeting, the AI's target finder) learns the
// unit's damage receiver through this when the unit's group is set.
class IWorldUnitBaseOwnTargetSetter
{
public:
    virtual ~IWorldUnitBaseOwnTargetSetter() = default;
    virtual void SetOwnTarget(WorldUnitBaseTarget* target) = 0;
};

// Whether battle gameplay is paused (the battle screen's status). A world without one is never paused.
class IWorldGameplayPause
{
public:
    virtual ~IWorldGameplayPause() = default;
    virtual bool IsGameplayPaused() const = 0;
};

} // namespace sf
