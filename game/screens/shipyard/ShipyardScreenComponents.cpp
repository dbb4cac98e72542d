#include "game/screens/shipyard/ShipyardScreenComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"
#include "game/screens/shipyard/UIUnitComponentCard.h"

namespace sf
{

void RegisterShipyardScreenComponents(TypeRegistry& registry)
{
    registry.Register<UIUnitComponentCardOverlayDefault>("UIUnitComponentCardOverlayDefault");
    registry.Register<UIUnitComponentCardOverlayFindable>("UIUnitComponentCardOverlayFindable");
    registry.Register<UIUnitComponentCardOverlayReputationLocked>("UIUnitComponentCardOverlayReputationLocked");
    registry.Register<UIUnitComponentCard>("UIUnitComponentCard");
    registry.Register<ScreenShipyardUIUnitComponentCard>("ScreenShipyardUIUnitComponentCard");
}

} // namespace sf
