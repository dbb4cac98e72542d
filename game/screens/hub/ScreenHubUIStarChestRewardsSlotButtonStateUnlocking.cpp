#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateUnlocking.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"

namespace sf
{

void ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::RegisterType(
    TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateUnlocking>& type)
{
    type.Field("countdown", &ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::_countdown,
               "counts down to the unlock time");
}

void ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::SetUnlockDateTime(UtcClock::TimePoint unlockDateTime)
{
    if (ScreenSharedUIDateTimeCountdown* countdown = _countdown.Get())
        countdown->SetUnlockTimestamp(unlockDateTime);
}

void ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::OnEnable()
{
    if (ScreenSharedUIDateTimeCountdown* countdown = _countdown.Get())
        _expired = countdown->expiredEvent().Subscribe([this] { _countdownExpiredEvent.Raise(); });
}

void ScreenHubUIStarChestRewardsSlotButtonStateUnlocking::OnDisable()
{
    _expired = {};
}

} // namespace sf
