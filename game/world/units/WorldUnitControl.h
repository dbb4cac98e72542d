#pragma once
// Switches a unit part (hull, weapon or captain) between its player and AI control objects.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/world/units/WorldUnitTypes.h"

namespace sf
{

class WorldUnitControlTrigger;

class WorldUnitControl : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitControl>& type);

    void SetStoredControlType(eWorldUnitControlType type) { _controlType = type; }
    // Both triggers off (player first), then the stored kind's trigger on; None leaves both off.
    void ActivateStoredType();

    eWorldUnitControlType controlType() const { return _controlType; }
    WorldUnitControlTrigger* controlPlayerTrigger() const;
    WorldUnitControlTrigger* controlAITrigger() const;

private:
    Ref<WorldUnitControlTrigger> _controlPlayerTrigger;
    Ref<WorldUnitControlTrigger> _controlAITrigger;
    eWorldUnitControlType _controlType = eWorldUnitControlType::None;
};

} // namespace sf
