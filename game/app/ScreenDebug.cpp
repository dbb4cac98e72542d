/*
 * Keeps one button's caption in step with the god-mode switch and decides how the screen is left.
 * Load subscribes to the toggle event and then shows the present value; a press only triggers the
 * toggle, and the caption waits for the event. The back button closes the screen, or restarts the
 * app's loading when a reload is required.
 */
#include "game/app/ScreenDebug.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/app/DebugDefs.h"
#include "game/screens/framework/ScreenAppLoadingInitialiseData.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <fmt/format.h>

namespace sf
{

void ScreenDebug::RegisterType(TypeBuilder<ScreenDebug>& type)
{
    type.Inherits<ScreenBase>()
        .Field("godModeButton", &ScreenDebug::_godModeButton, "toggles god mode; its caption shows the state")
        .Method("GodModeButtonPressedHandler", &ScreenDebug::GodModeButtonPressedHandler)
        .Method("UIBackButtonPressedHandler", &ScreenDebug::UIBackButtonPressedHandler);
}

std::string ScreenDebug::GodModeCaption(bool isGodMode)
{
    return fmt::format("1: God Mode: {}", isGodMode ? "True" : "False");
}

Task<> ScreenDebug::Load()
{
    // The handler captures this screen, so the subscription must not outlive it; Unload drops it.
    _godModeConnection = DebugDefs::godModeTriggeredEvent().Subscribe([this](bool value) { ShowGodMode(value); });
    // Subscribing alone would leave the caption unset until the next toggle.
    ShowGodMode(DebugDefs::isGodMode);
    co_return;
}

Task<> ScreenDebug::Unload()
{
    // Replacing the scoped connection with an empty one ends the subscription.
    _godModeConnection = {};
    co_return;
}

void ScreenDebug::ActivatePre()
{
    if (ScreenBaseUI* u = ui())
        u->CreateBackgroundColorOverlay(kColorBlack, ScreenBaseUI::_kBackgroundFadeAlpha);
}

void ScreenDebug::ShowGodMode(bool isGodMode)
{
    if (ButtonGenericImageAndText* button = _godModeButton.Get())
        button->SetText(GodModeCaption(isGodMode));
}

void ScreenDebug::GodModeButtonPressedHandler()
{
    DebugDefs::TriggerGodMode(world());
}

void ScreenDebug::UIBackButtonPressedHandler()
{
    ScreenController* controller = world().service<ScreenController>();
    if (controller == nullptr)
        return;
    if (!DebugDefs::isAppReloadRequired)
    {
        controller->QueueDeactivation(*this, nullptr, nullptr);
        return;
    }
    // The saves were reset: the app logs in again with the new identity.
    QueueAppLoadingRestart(*controller);
}

} // namespace sf
