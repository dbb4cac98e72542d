#pragma once
// How a user ship reaches its user's perks without knowing the perk kinds: the battle's user record
// answers this, and the ship applies each perk to itself at set-up and whenever a new one becomes active.

#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace sf
{

class WorldUnitUser;

// One active perk as a ship sees it.
class IWorldUnitPerk
{
public:
    virtual ~IWorldUnitPerk() = default;
    // Applies the perk to this ship; a perk lives for the battle and is applied to every ship of its user.
    virtual void ApplyUnit(WorldUnitUser& unit) = 0;
};

class IWorldUnitUserPerks
{
public:
    virtual ~IWorldUnitUserPerks() = default;
    // Every active perk, in the order it became active (starting perks first).
    virtual std::vector<IWorldUnitPerk*> activeUnitPerks() const = 0;
    // Called with each perk that becomes active from now on, while the connection is held.
    [[nodiscard]] virtual ScopedConnection SubscribeUnitPerkActive(std::function<void(IWorldUnitPerk&)> listener) = 0;
};

} // namespace sf
