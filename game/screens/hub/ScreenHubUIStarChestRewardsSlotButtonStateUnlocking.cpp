/*
 * Registers the countdown field for the unlocking look; all its behaviour comes from the base
 * class.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnlocking.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"

namespace sf
{

void ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::RegisterType(
    TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateUnlocking>& type)
{
    // The address of an inherited member has the base class's pointer type, so the field type is
    // spelled out rather than left to deduction.
    type.Field<Ref<ScreenSharedUIDateTimeCountdown>>("countdown",
                                                     &ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::_countdown,
                                                     "counts down to the unlock time");
}

} // namespace sf
