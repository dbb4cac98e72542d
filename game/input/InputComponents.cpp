/*
 * Registers the input component types under the names content uses for them; each string must stay
 * as content spells it, and a new kind that content places needs a line here.
 */
#include "game/input/InputComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/input/InputDesktopBindings.h"
#include "game/input/InputVirtualButton.h"
#include "game/input/InputVirtualThumbstick.h"
#include "game/input/UIInputJoystick.h"

namespace sf
{

void RegisterInputComponents(TypeRegistry& registry)
{
    registry.Register<UIInputJoystick>("UIInputJoystick");
    registry.Register<UIInputJoystickPointerListener>("UIInputJoystickPointerListener");
    registry.Register<InputVirtualButton>("InputVirtualButton");
    registry.Register<InputVirtualThumbstick>("InputVirtualThumbstick");
    registry.Register<InputDesktopBindings>("InputDesktopBindings");
}

} // namespace sf
