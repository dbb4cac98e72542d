#include "game/world/units/WorldUnitsComponents.h"

#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitTypes.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

std::string_view ToText(eUnitTargetGroup group)
{
    switch (group)
    {
    case eUnitTargetGroup::None:
        return "None";
    case eUnitTargetGroup::User:
        return "User";
    case eUnitTargetGroup::Default:
        return "Default";
    }
    return "Unknown";
}

bool EnumFromText(std::string_view text, eUnitTargetGroup& out)
{
    for (auto group : {eUnitTargetGroup::None, eUnitTargetGroup::User, eUnitTargetGroup::Default})
        if (ToText(group) == text)
            return out = group, true;
    return false;
}

std::string_view ToText(eWorldUnitControlType type)
{
    switch (type)
    {
    case eWorldUnitControlType::None:
        return "None";
    case eWorldUnitControlType::Player:
        return "Player";
    case eWorldUnitControlType::AI:
        return "AI";
    }
    return "Unknown";
}

bool EnumFromText(std::string_view text, eWorldUnitControlType& out)
{
    for (auto type : {eWorldUnitControlType::None, eWorldUnitControlType::Player, eWorldUnitControlType::AI})
        if (ToText(type) == text)
            return out = type, true;
    return false;
}

void RegisterWorldUnitsComponents(TypeRegistry& registry)
{
    registry.Register<WorldUnitBaseHealth>("WorldUnitBaseHealth");
    registry.Register<WorldUnitBaseTarget>("WorldUnitBaseTarget");
}

} // namespace sf
