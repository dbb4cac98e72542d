/*
 * Ties the visibility of its object to activation: shown by Activate, hidden by Deactivate, with
 * repeated calls ignored.
 */
#include "game/world/arena/ScreenWorldSceneObjectActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace sf
{

void ScreenWorldSceneObjectActivator::RegisterType(TypeBuilder<ScreenWorldSceneObjectActivator>& type)
{
    type.Inherits<ScreenWorldActivator>();
}

void ScreenWorldSceneObjectActivator::Awake()
{
    // Starts the object hidden, unless it was activated before Awake ran; hiding it then would
    // undo that activation.
    if (!_isActive)
        gameObject().SetActive(false);
}

void ScreenWorldSceneObjectActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (_isActive)
        return;
    ScreenWorldActivator::Activate(activatorGroup);
    gameObject().SetActive(true);
}

void ScreenWorldSceneObjectActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    ScreenWorldActivator::Deactivate(activatorGroup);
    gameObject().SetActive(false);
}

} // namespace sf
