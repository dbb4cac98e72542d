/*
 * Turns a perk selection into the completion of an objective. Activate looks up the selector, the
 * one named in content or else the battle screen's, and holds a subscription to it until
 * Deactivate. Which perk was picked plays no part.
 */
#include "game/world/arena/ScreenWorldObjectivePickedPerks.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/battle/IBattleScreen.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"

namespace sf
{

void ScreenWorldObjectivePickedPerks::RegisterType(TypeBuilder<ScreenWorldObjectivePickedPerks>& type)
{
    type.Inherits<ScreenWorldObjective>().Field("_uiPerkSelector", &ScreenWorldObjectivePickedPerks::_uiPerkSelector,
                                                "the selector to watch; empty for the world screen's");
}

ScreenWorldUIPerkSelector* ScreenWorldObjectivePickedPerks::ownPerkSelector() const
{
    return _uiPerkSelector.Get();
}

ScreenWorldUIPerkSelector* ScreenWorldObjectivePickedPerks::uiPerkSelector() const
{
    if (ScreenWorldUIPerkSelector* own = _uiPerkSelector.Get())
        return own;
    const IBattleScreen* screen = world().service<IBattleScreen>();
    return screen != nullptr ? screen->uiPerkSelector() : nullptr;
}

void ScreenWorldObjectivePickedPerks::Activate()
{
    // Looked up once per activation: a selector that changes later is not followed until the next
    // Activate.
    ScreenWorldUIPerkSelector* selector = uiPerkSelector();
    if (selector == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            gameObject().Path() + " finds no perk selector: no pick can ever meet it");
        // With no subscription the objective stays unmet, which also keeps an objective-complete
        // activator waiting on it from completing.
        return;
    }
    _perkSelectedConnection = selector->perkSelectedEvent().Subscribe([this](const PerkData&) { Complete(); });
}

void ScreenWorldObjectivePickedPerks::Deactivate()
{
    _perkSelectedConnection.Disconnect();
}

} // namespace sf
