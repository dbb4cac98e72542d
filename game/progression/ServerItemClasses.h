#pragma once
// The catalog's item classes and tags, and how the component kinds map to them.

#include "game/units/UnitTypes.h"
#include "protocol/ItemClasses.h"

#include <optional>
#include <string>

namespace sf
{

struct ServerItemClasses
{
    static constexpr const char* kItemClassHull = protocol::kItemClassHull;
    static constexpr const char* kItemClassWeapon = protocol::kItemClassWeapon;
    static constexpr const char* kItemClassCaptain = protocol::kItemClassCaptain;
    static constexpr const char* kItemTagIsComingSoon = protocol::kItemTagIsComingSoon;

    // Nothing for any kind but the three components.
    static std::optional<std::string> GetItemClassForUnitUserComponent(eUnitUserComponentType type)
    {
        switch (type)
        {
        case eUnitUserComponentType::Hull:
            return kItemClassHull;
        case eUnitUserComponentType::Weapon:
            return kItemClassWeapon;
        case eUnitUserComponentType::Captain:
            return kItemClassCaptain;
        default:
            return std::nullopt;
        }
    }
};

} // namespace sf
