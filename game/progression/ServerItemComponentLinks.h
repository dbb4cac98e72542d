#pragma once
// What the catalog and inventory item models share: the component definition an item of an id links to, and
// the display values of its stats at a level.

#include "game/units/UnitDefs.h"

#include <string>

namespace sf
{

struct ServerItemComponentLinks
{
    // Null without unit definitions or for an id they lack.
    static const ClientItemUnitUserHull* FindHull(const std::string& id)
    {
        const UnitDefsInfo* info = UnitDefs::info();
        return info != nullptr ? info->user().hull().GetInfo(id) : nullptr;
    }
    static const ClientItemUnitUserWeapon* FindWeapon(const std::string& id)
    {
        const UnitDefsInfo* info = UnitDefs::info();
        return info != nullptr ? info->user().weapon().GetInfo(id) : nullptr;
    }
    static const ClientItemUnitUserCaptain* FindCaptain(const std::string& id)
    {
        const UnitDefsInfo* info = UnitDefs::info();
        return info != nullptr ? info->user().captain().GetInfo(id) : nullptr;
    }

    // 0 without a definition or without the stat.
    static float HealthDisplayValue(const ClientItemUnitUserHull* hull, int level)
    {
        return hull != nullptr && hull->healthData() != nullptr ? hull->healthData()->GetDisplayValue(level) : 0.0f;
    }
    static float MovementDisplayValue(const ClientItemUnitUserHull* hull, int level)
    {
        return hull != nullptr && hull->movementData() != nullptr ? hull->movementData()->GetDisplayValue(level) : 0.0f;
    }
    static float AttackDisplayValue(const ClientItemUnitUserWeapon* weapon, int level)
    {
        return weapon != nullptr && weapon->attackData() != nullptr ? weapon->attackData()->GetDisplayValue(level)
                                                                    : 0.0f;
    }
};

} // namespace sf
