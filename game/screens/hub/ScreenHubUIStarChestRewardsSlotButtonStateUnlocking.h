#pragma once
// A slot's look while its chest unlocks: a countdown to the unlock time, whose end it reports.

#include "game/screens/hub/ScreenHubUIUnlockCountdown.h"

namespace sf
{

class ScreenHubUIStarChestRewardsSlotButtonStateUnlocking final : public ScreenHubUIUnlockCountdown
{
public:
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateUnlocking>& type);
};

} // namespace sf
