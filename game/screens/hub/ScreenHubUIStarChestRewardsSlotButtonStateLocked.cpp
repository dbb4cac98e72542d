/*
 * Fills the look of a locked chest: its unlock duration as text, and whether the unlock tab is
 * visible. The caller decides about the tab, because that depends on the other slots, which this
 * look cannot see.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotButtonStateLocked.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotUnlockTab.h"

namespace sf
{

void ScreenHubUIStarChestRewardsSlotButtonStateLocked::RegisterType(
    TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateLocked>& type)
{
    type.Field("countdownText", &ScreenHubUIStarChestRewardsSlotButtonStateLocked::_countdownText,
               "the chest's unlock time")
        .Field("unlockTab", &ScreenHubUIStarChestRewardsSlotButtonStateLocked::_unlockTab,
               "shown only while no chest is unlocking");
}

ScreenHubUIStarChestRewardsSlotUnlockTab* ScreenHubUIStarChestRewardsSlotButtonStateLocked::unlockTab() const
{
    return _unlockTab.Get();
}

// The slot passes the chest's whole unlock duration, not a remaining time, so the text is written
// once and does not tick.
void ScreenHubUIStarChestRewardsSlotButtonStateLocked::SetUp(std::int32_t unlockTimeSeconds, bool isUnlockTabShown)
{
    if (UIText* text = _countdownText.Get())
        text->SetText(TextDefs::GetCountdownText(unlockTimeSeconds));
    // Switching the tab's object also starts or stops its pointer movement, which is tied to the
    // tab's OnEnable and OnDisable.
    if (ScreenHubUIStarChestRewardsSlotUnlockTab* tab = _unlockTab.Get())
        tab->gameObject().SetActive(isUnlockTabShown);
}

} // namespace sf
