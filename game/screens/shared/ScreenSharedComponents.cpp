/*
 * Enters the shared screen components in a type registry under their class names, after making
 * sure the screen framework's own kinds are there.
 */
#include "game/screens/shared/ScreenSharedComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/screens/shared/ScreenSharedUITopBarCurrencyGold.h"
#include "game/screens/shared/ScreenSharedUITopBarMainButton.h"
#include "game/screens/shared/ScreenSharedUITopBarReputationBar.h"
#include "game/screens/shared/ScreenSharedUITopBarReputationBarNextReward.h"

namespace sf
{

void RegisterScreenSharedComponents(TypeRegistry& registry)
{
    // "ScreenBase" stands for the whole framework: if it is found, the framework is taken as
    // registered and not added again. The shared kinds below have no such check and are registered
    // on each call, so callers should run this once per registry.
    if (registry.Find("ScreenBase") == nullptr)
        RegisterScreenFrameworkComponents(registry);
    registry.Register<ScreenSharedUITopBar>("ScreenSharedUITopBar");
    registry.Register<ScreenSharedUITopBarMainButton>("ScreenSharedUITopBarMainButton");
    registry.Register<ScreenSharedUITopBarCurrencyGold>("ScreenSharedUITopBarCurrencyGold");
    registry.Register<ScreenSharedUITopBarReputationBar>("ScreenSharedUITopBarReputationBar");
    registry.Register<ScreenSharedUITopBarReputationBarNextReward>("ScreenSharedUITopBarReputationBarNextReward");
    registry.Register<ScreenSharedUIDateTimeCountdown>("ScreenSharedUIDateTimeCountdown");
}

} // namespace sf
