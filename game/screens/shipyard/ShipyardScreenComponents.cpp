/*
 * Hands each component type used by the shipyard screen to the type registry under a string name.
 * The strings repeat the C++ class names exactly, and a type added to the screen needs its own
 * line here.
 */
#include "game/screens/shipyard/ShipyardScreenComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/shipyard/ScreenShipyard.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentCard.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanel.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitComponentPanelTable.h"
#include "game/screens/shipyard/ScreenShipyardUIUnitLoadoutPanel.h"
#include "game/screens/shipyard/UIUnitComponentCard.h"

namespace sf
{

void RegisterShipyardScreenComponents(TypeRegistry& registry)
{
    // The three overlays are separate components that UIUnitComponentCard looks for among its
    // children in Awake, so each needs its own registration beside the card's.
    registry.Register<UIUnitComponentCardOverlayDefault>("UIUnitComponentCardOverlayDefault");
    registry.Register<UIUnitComponentCardOverlayFindable>("UIUnitComponentCardOverlayFindable");
    registry.Register<UIUnitComponentCardOverlayReputationLocked>("UIUnitComponentCardOverlayReputationLocked");
    registry.Register<UIUnitComponentCard>("UIUnitComponentCard");
    registry.Register<ScreenShipyardUIUnitComponentCard>("ScreenShipyardUIUnitComponentCard");
    registry.Register<ScreenShipyardUIUnitComponentPanelTableGroup>("ScreenShipyardUIUnitComponentPanelTableGroup");
    registry.Register<ScreenShipyardUIUnitComponentPanelTable>("ScreenShipyardUIUnitComponentPanelTable");
    registry.Register<ScreenShipyardUIUnitComponentPanelTabButton>("ScreenShipyardUIUnitComponentPanelTabButton");
    registry.Register<ScreenShipyardUIUnitComponentPanel>("ScreenShipyardUIUnitComponentPanel");
    // The loadout panel refers to this type through its speed, health and damage fields, so
    // registering the panel alone would not cover it.
    registry.Register<ScreenShipyardUIUnitLoadoutPanelStat>("ScreenShipyardUIUnitLoadoutPanelStat");
    registry.Register<ScreenShipyardUIUnitLoadoutPanel>("ScreenShipyardUIUnitLoadoutPanel");
    registry.Register<ScreenShipyard>("ScreenShipyard");
}

} // namespace sf
