/*
 * Keeps at most one of a unit part's two control objects switched on, as the stored type says.
 * Storing a type changes nothing by itself; ActivateStoredType has to be called afterwards. It
 * relies on each trigger's own active flag to skip needless calls, and passes over a trigger that
 * is not assigned.
 */
#include "game/world/units/WorldUnitControl.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitControlTrigger.h"

namespace sf
{

void WorldUnitControl::RegisterType(TypeBuilder<WorldUnitControl>& type)
{
    type.Field("controlPlayerTrigger", &WorldUnitControl::_controlPlayerTrigger,
               "the player's control object; may be empty")
        .Field("controlAITrigger", &WorldUnitControl::_controlAITrigger, "the AI's control object; may be empty")
        .Field("controlType", &WorldUnitControl::_controlType, "stored type; set again at set-up");
}

void WorldUnitControl::ActivateStoredType()
{
    WorldUnitControlTrigger* player = _controlPlayerTrigger.Get();
    WorldUnitControlTrigger* ai = _controlAITrigger.Get();
    // Both go off before either goes on, so the two kinds do not overlap during a switch. Calling
    // again with an unchanged type therefore still sends SetInactive and then SetActive to the
    // same trigger.
    if (player != nullptr && player->isActive())
        player->SetInactive();
    if (ai != nullptr && ai->isActive())
        ai->SetInactive();
    // A kind whose trigger is empty gives null here, which leaves the part with no control.
    WorldUnitControlTrigger* chosen = _controlType == eWorldUnitControlType::AI       ? ai
                                      : _controlType == eWorldUnitControlType::Player ? player
                                                                                      : nullptr;
    if (chosen != nullptr && !chosen->isActive())
        chosen->SetActive();
}

WorldUnitControlTrigger* WorldUnitControl::controlPlayerTrigger() const
{
    return _controlPlayerTrigger.Get();
}

WorldUnitControlTrigger* WorldUnitControl::controlAITrigger() const
{
    return _controlAITrigger.Get();
}

} // namespace sf
