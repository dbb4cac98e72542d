#pragma once
// What the shipyard opens on: the loadout it edits, the tab it starts on and, optionally, the card to select.
// Here beside the framework so the screens that open the shipyard (the hub) need not link its room.

#include "game/screens/framework/ScreenTypes.h"
#include "game/units/UnitTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace sf
{

struct ScreenShipyardInitialiseData final : IScreenInitialiseData
{
    ScreenShipyardInitialiseData(std::string loadoutKey, eUnitUserComponentType startingComponentType,
                                 std::optional<std::string> startingUnitComponentId)
        : _loadoutKey(std::move(loadoutKey)), _startingComponentType(startingComponentType),
          _startingUnitComponentId(std::move(startingUnitComponentId))
    {
    }
    const std::string& loadoutKey() const { return _loadoutKey; }
    eUnitUserComponentType startingUnitComponentType() const { return _startingComponentType; }
    const std::optional<std::string>& startingUnitComponentId() const { return _startingUnitComponentId; }

private:
    std::string _loadoutKey;
    eUnitUserComponentType _startingComponentType = eUnitUserComponentType::Hull;
    std::optional<std::string> _startingUnitComponentId;
};

} // namespace sf
