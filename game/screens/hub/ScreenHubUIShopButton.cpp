/*
 * Shakes the shop button on a press, with one tween held at a time.
 */
#include "game/screens/hub/ScreenHubUIShopButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace sf
{

void ScreenHubUIShopButton::Punch()
{
    if (_tween)
        _tween->Kill(true);
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        _tween = PunchAnchorPos(*rect, kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity);
}

void ScreenHubUIShopButton::OnDestroy()
{
    // Unlike in Punch, the shake need not finish at rest here.
    if (_tween)
        _tween->Kill(false);
}

} // namespace sf
