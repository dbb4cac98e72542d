/*
 * Ties the widget classes to the names they are registered under, in a single function that takes
 * the registry to fill. Each name here is spelled exactly like its class.
 */
#include "game/ui/UiComponents.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/ui/ColorOverlayUI.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/FillBarUI.h"
#include "game/ui/IconSpewUI.h"
#include "game/ui/NotificationBadge.h"
#include "game/ui/NumberTextUI.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIRaritySpriteSetter.h"
#include "game/ui/Vfx.h"
#include "game/ui/VfxController.h"

namespace sf
{

// Register is a template over the component class, so each class needs its full definition, which
// is why every widget header is included above. A new widget needs its include and its own line
// here.
void RegisterUiComponents(TypeRegistry& registry)
{
    registry.Register<VfxController>("VfxController");
    registry.Register<Vfx>("Vfx");
    registry.Register<ButtonGenericEmpty>("ButtonGenericEmpty");
    registry.Register<ButtonGenericImage>("ButtonGenericImage");
    registry.Register<ButtonGenericImageAndText>("ButtonGenericImageAndText");
    registry.Register<ColorOverlayUI>("ColorOverlayUI");
    registry.Register<NumberTextUI>("NumberTextUI");
    registry.Register<CurrencyUI>("CurrencyUI");
    // The three fill bars are registered one by one, since each declares a RegisterType for a
    // builder of its own type and the base entry does not stand in for the other two.
    registry.Register<FillBarUI>("FillBarUI");
    registry.Register<FillBarWithNumberUI>("FillBarWithNumberUI");
    registry.Register<FillBarWithTextUI>("FillBarWithTextUI");
    registry.Register<IconSpewUI>("IconSpewUI");
    registry.Register<NotificationBadge>("NotificationBadge");
    registry.Register<UIRaritySpriteSetter>("UIRaritySpriteSetter");
    registry.Register<UpgradeArrowAnimation>("UpgradeArrowAnimation");
    registry.Register<RawImageTileAndScroll>("RawImageTileAndScroll");
    registry.Register<Billboard>("Billboard");
    registry.Register<RotateOverTime>("RotateOverTime");
    registry.Register<VirtualCameraFixedHorizontalPerspectiveFOV>("VirtualCameraFixedHorizontalPerspectiveFOV");
    registry.Register<DestroyedListener>("DestroyedListener");
}

} // namespace sf
