/*
 * Ties the top bar's parts together: SetUp hands the work to whichever parts are assigned, and a
 * press on the reputation bar queues the reputation screen while the bar is enabled.
 */
#include "game/screens/shared/ScreenSharedUITopBar.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/screens/framework/ScreenController.h"

namespace sf
{

void ScreenSharedUITopBar::RegisterType(TypeBuilder<ScreenSharedUITopBar>& type)
{
    type.Field("mainButton", &ScreenSharedUITopBar::_mainButton, "settings or back")
        .Field("reputationLevelBar", &ScreenSharedUITopBar::_reputationLevelBar, "level, XP and next reward")
        .Field("goldCurrency", &ScreenSharedUITopBar::_goldCurrency, "the gold counter");
}

void ScreenSharedUITopBar::SetUp(ScreenSharedUITopBarMainButton::eType type)
{
    SetMainButtonType(type);
    if (ScreenSharedUITopBarCurrencyGold* gold = _goldCurrency.Get())
        gold->SetUp();
    if (ScreenSharedUITopBarReputationBar* reputation = _reputationLevelBar.Get())
        reputation->SetUp();
}

// Kept apart from SetUp so that a screen can switch the button without resetting the gold counter,
// which would consume pending spew data.
void ScreenSharedUITopBar::SetMainButtonType(ScreenSharedUITopBarMainButton::eType type)
{
    if (ScreenSharedUITopBarMainButton* button = _mainButton.Get())
        button->SetType(type);
}

void ScreenSharedUITopBar::OnEnable()
{
    // The reputation bar is looked up at this moment; one assigned later is not heard until the
    // next enable.
    if (ScreenSharedUITopBarReputationBar* reputation = _reputationLevelBar.Get())
        _reputationPressed = reputation->pressedEvent().Subscribe([this] { ReputationBarPressedHandler(); });
}

void ScreenSharedUITopBar::OnDisable()
{
    // Ends the subscription, so a disabled top bar queues nothing and enabling it again does not
    // handle one press twice.
    _reputationPressed.Disconnect();
}

void ScreenSharedUITopBar::ReputationBarPressedHandler()
{
    ScreenController* controller = world().service<ScreenController>();
    // Two taps before the road opens would queue it twice.
    if (controller == nullptr || controller->IsScreenInQueueToActivate(eScreenType::Reputation))
        return;
    // Both fades use the same duration of 0.5.
    controller->QueueActivation(eScreenType::Reputation, {}, nullptr, FadeEffect(kReputationFadeDuration),
                                FadeEffect(kReputationFadeDuration), eScreenActivationTransitionType::DeactivateAll);
}

} // namespace sf
