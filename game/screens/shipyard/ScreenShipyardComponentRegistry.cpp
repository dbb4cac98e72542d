/*
 * Ties each class of the component screen to the string name that scenes and templates use for it.
 */
#include "game/screens/shipyard/ScreenShipyardComponentRegistry.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/shipyard/ScreenShipyardComponent.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIPopup.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIStatBar.h"
#include "game/screens/shipyard/ScreenShipyardComponentUIUpgradeBurst.h"

namespace sf
{

void RegisterShipyardComponentScreenComponents(TypeRegistry& registry)
{
    registry.Register<ScreenShipyardComponent>("ScreenShipyardComponent");
    // The shared base panel is registered beside its three kinds. The names of the kinds equal the
    // template keys the screen loads, and the content check searches each template for a component
    // of that same name.
    registry.Register<ScreenShipyardComponentUIPopup>("ScreenShipyardComponentUIPopup");
    registry.Register<ScreenShipyardComponentUIPopupHull>("ScreenShipyardComponentUIPopupHull");
    registry.Register<ScreenShipyardComponentUIPopupWeapon>("ScreenShipyardComponentUIPopupWeapon");
    registry.Register<ScreenShipyardComponentUIPopupCaptain>("ScreenShipyardComponentUIPopupCaptain");
    registry.Register<ScreenShipyardComponentUIStatBar>("ScreenShipyardComponentUIStatBar");
    registry.Register<ScreenShipyardComponentUIUpgradeBurst>("ScreenShipyardComponentUIUpgradeBurst");
}

} // namespace sf
