#pragma once
// A battle user as the perk pieces see it (the selector, the bots' pick node): what it owes, what it
// holds and how a perk becomes active on it. The battle's user record answers this.

#include "game/world/units/IWorldUnitUserPerks.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class IWorldPerk;
class PerkData;
class Random;

class IWorldPerkUser : public IWorldUnitUserPerks
{
public:
    // Picks owed and not yet made.
    virtual int perkSelectableCount() const = 0;
    virtual int GetActivePerkCountForId(const std::string& id) const = 0;
    // Up to kPerkSelectorCount distinct perks below their maximum, drawn from `random`.
    virtual std::vector<std::shared_ptr<const PerkData>> GenerateListOfRandomSelectablePerks(Random& random) const = 0;
    // Makes the perk active; a selected one spends an owed pick. Nothing limits the add: callers check.
    virtual IWorldPerk& TryAddActivePerk(const PerkData& perkData, bool isSelectedPerk) = 0;
};

} // namespace sf
