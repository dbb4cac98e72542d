/*
 * Turns the switching of an arena activator into a change of the battle's status flags. Two pairs
 * of masks, one pair per direction, are read when the component loads. Activate and Deactivate let
 * the base class take the switch first, then give their pair to Swap, which looks up the battle
 * screen and passes both masks on in one call. The earlier status is not remembered, so
 * deactivating undoes an activation only where its masks mirror the activation's.
 */
#include "game/world/arena/ScreenWorldStatusActivator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/battle/IBattleScreen.h"

namespace sf
{

void ScreenWorldStatusActivator::RegisterType(TypeBuilder<ScreenWorldStatusActivator>& type)
{
    // One reader serves all four fields; the member pointer is captured by value because the
    // returned function outlives this call.
    const auto mask = [](eScreenWorldStatus ScreenWorldStatusActivator::*member)
    {
        return [member](ScreenWorldStatusActivator& self, const Json& value, LoadContext& ctx)
        { self.*member = ReadStatusMask(value, ctx); };
    };
    type.Inherits<ScreenWorldActivator>()
        .Field("_activateAddStatus", mask(&ScreenWorldStatusActivator::_activateAddStatus),
               "flags added on activation: a number, a flag name or a list of names")
        .Field("_activateRemoveStatus", mask(&ScreenWorldStatusActivator::_activateRemoveStatus),
               "flags removed on activation")
        .Field("_deactivateAddStatus", mask(&ScreenWorldStatusActivator::_deactivateAddStatus),
               "flags added on deactivation")
        .Field("_deactivateRemoveStatus", mask(&ScreenWorldStatusActivator::_deactivateRemoveStatus),
               "flags removed on deactivation");
}

IBattleScreen* ScreenWorldStatusActivator::battleScreen() const
{
    return ScreenWorldActivatorGroup::FindBattleScreen(gameObject());
}

void ScreenWorldStatusActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    // A repeated activation must not apply the masks again, as the status may have moved on since
    // the first.
    if (_isActive)
        return;
    ScreenWorldActivator::Activate(activatorGroup);
    Swap(_activateAddStatus, _activateRemoveStatus);
}

void ScreenWorldStatusActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    ScreenWorldActivator::Deactivate(activatorGroup);
    Swap(_deactivateAddStatus, _deactivateRemoveStatus);
}

void ScreenWorldStatusActivator::Swap(eScreenWorldStatus addStatus, eScreenWorldStatus removeStatus) const
{
    // Leaves before the lookup, so an activator with masks for one direction only gives no warning
    // when switched the other way without a screen.
    if (addStatus == eScreenWorldStatus::None && removeStatus == eScreenWorldStatus::None)
        return;
    IBattleScreen* screen = battleScreen();
    if (screen == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            gameObject().Path() + " has no world screen whose status it could change");
        return;
    }
    screen->SwapWorldStatus(addStatus, removeStatus);
}

} // namespace sf
