/*
 * Binds the UI toolkit's component classes, from rectangles and canvases to graphics, masks,
 * scrolling and layout, to text names in the type registry it is given. Each call pairs one class
 * with one name, and here the two are spelled alike. It keeps no state of its own.
 */
#include "engine/ui/UIComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UIText.h"

namespace sf
{

void RegisterUIComponents(TypeRegistry& registry)
{
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    // UIGraphic is abstract, since its Populate is pure virtual, so no object of exactly this type
    // can exist. UIRaycastGraphic and UIImage take over its fields through Inherits in their own
    // RegisterType.
    registry.Register<UIGraphic>("UIGraphic");
    registry.Register<UIRaycastGraphic>("UIRaycastGraphic");
    registry.Register<UIImage>("UIImage");
    registry.Register<UIRawImage>("UIRawImage");
    registry.Register<UIText>("UIText");
    registry.Register<RectMask>("RectMask");
    registry.Register<UIScrollRect>("UIScrollRect");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<LinearLayoutGroup>("LinearLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<SafeArea>("SafeArea");
}

} // namespace sf
