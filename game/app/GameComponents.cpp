/*
 * Fills a type registry with the component kinds of the app, battle, shared screen, hub, shipyard
 * and dialogue areas by calling their registration functions.
 */
#include "game/app/GameComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/app/App.h"
#include "game/cutscenes/DialogueComponents.h"
#include "game/screens/battle/BattleScreenComponents.h"
#include "game/screens/hub/HubScreenComponents.h"
#include "game/screens/shared/ScreenSharedComponents.h"
#include "game/screens/shipyard/ScreenShipyardComponentRegistry.h"
#include "game/screens/shipyard/ShipyardScreenComponents.h"

namespace sf
{

void RegisterGameComponents(TypeRegistry& registry)
{
    RegisterAppComponents(registry);
    // The battle's kinds bring the top bar's along, for the battle select.
    RegisterBattleWorldComponents(registry);
    // The lookup has to follow the battle registration: the shared kinds are added only if the top
    // bar is still missing, so they are not registered twice.
    if (registry.Find("ScreenSharedUITopBar") == nullptr)
        RegisterScreenSharedComponents(registry);
    RegisterHubScreenComponents(registry);
    RegisterShipyardScreenComponents(registry);
    RegisterShipyardComponentScreenComponents(registry);
    RegisterDialogueComponents(registry);
}

} // namespace sf
