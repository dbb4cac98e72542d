/*
 * Captions the unlock tab once in Awake and runs its pointer movement for as long as the tab is
 * enabled, so whoever activates or deactivates the tab also controls the animation.
 */
#include "game/screens/hub/ScreenHubUIStarChestRewardsSlotUnlockTab.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"

namespace sf
{

void ScreenHubUIStarChestRewardsSlotUnlockTab::RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotUnlockTab>& type)
{
    type.Field("uiText", &ScreenHubUIStarChestRewardsSlotUnlockTab::_uiText, "the tab's caption")
        .Field("pointerTrans", &ScreenHubUIStarChestRewardsSlotUnlockTab::_pointerTrans, "the pointer that nudges");
}

void ScreenHubUIStarChestRewardsSlotUnlockTab::Awake()
{
    if (UIText* text = _uiText.Get())
        text->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenHub, "StarChestRewardsSlotStateLockedTabTitle")
                .value_or(""));
}

void ScreenHubUIStarChestRewardsSlotUnlockTab::OnEnable()
{
    // Moves the pointer by -50 on x and 0 on y, taking 0.5 seconds after a delay of 0.2.
    _pointerTween.Play(_pointerTrans.Get(), {kPointerDistance, 0.0f}, kPointerDuration, eEase::InCubic, kPointerDelay);
}

// Stopping here keeps the tween from driving a pointer that is no longer shown; the next enable
// plays it afresh.
void ScreenHubUIStarChestRewardsSlotUnlockTab::OnDisable()
{
    _pointerTween.Stop();
}

} // namespace sf
