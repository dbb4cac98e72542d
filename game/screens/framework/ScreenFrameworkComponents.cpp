/*
 * Registers the component types of the screen framework, together with the data type that links
 * screens to scenes. The toolkit and widget types they are built from go in first, unless the
 * registry already has them.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIComponents.h"
#include "game/content/InfoTypeRegistry.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenControllerUI.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/framework/ScreenPolicy.h"
#include "game/screens/framework/ScreenSettings.h"
#include "game/screens/framework/ScreenUITransitions.h"
#include "game/ui/UiComponents.h"

namespace sf
{

void RegisterScreenFrameworkComponents(TypeRegistry& registry)
{
    // The screens are made of the toolkit's and the widgets' kinds.
    if (registry.Find("RectTransform") == nullptr)
        RegisterUIComponents(registry);
    // One type name stands for its whole set: if it is found, the set counts as registered and is
    // not added again.
    if (registry.Find("ButtonGenericEmpty") == nullptr)
        RegisterUiComponents(registry);
    // Goes into the shared info registry, not the one passed in; ScreenDefs::LoadInfos loads its
    // asset as this type.
    InfoTypeRegistry::shared().Register<ScreenSceneLinkInfo>("ScreenSceneLinkInfo");

    registry.Register<ScreenController>("ScreenController");
    registry.Register<ScreenControllerUI>("ScreenControllerUI");
    // ScreenBase and ScreenElementTransition are registered ahead of the popup, policy and
    // transition types that inherit from them. Keep that order when adding a type.
    registry.Register<ScreenBase>("ScreenBase");
    registry.Register<ScreenBaseUI>("ScreenBaseUI");
    registry.Register<ScreenElementTransition>("ScreenElementTransition");
    registry.Register<ScreenUIScaleTransition>("ScreenUIScaleTransition");
    registry.Register<ScreenUISlideTransition>("ScreenUISlideTransition");
    registry.Register<ScreenUISlideOffScreenTransition>("ScreenUISlideOffScreenTransition");
    registry.Register<ScreenGenericPopup>("ScreenGenericPopup");
    registry.Register<ScreenPolicy>("ScreenPolicy");
    registry.Register<ScreenSettings>("ScreenSettings");
}

} // namespace sf
