/*
 * Registers a marker component that offers no fields to content.
 */
#include "game/world/units/UnitUserWeaponDisplay.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void UnitUserWeaponDisplay::RegisterType(TypeBuilder<UnitUserWeaponDisplay>&) {}

} // namespace sf
