#pragma once
// A slot's look while its full chest waits to be unlocked: how long the unlock takes, and the tab that
// invites the player to start it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace sf
{

class ScreenHubUIStarChestRewardsSlotUnlockTab;
class UIText;

class ScreenHubUIStarChestRewardsSlotButtonStateLocked final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateLocked>& type);

    void SetUp(std::int32_t unlockTimeSeconds, bool isUnlockTabShown);
    ScreenHubUIStarChestRewardsSlotUnlockTab* unlockTab() const;

private:
    Ref<UIText> _countdownText;
    Ref<ScreenHubUIStarChestRewardsSlotUnlockTab> _unlockTab;
};

} // namespace sf
