/*
 * Holds what UI graphics have in common: their data fields, the reading of colours and the default
 * touch test. Derived types inherit the fields by naming UIGraphic in their own RegisterType, and
 * may replace HitTest when their shape is not their rectangle.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace sf
{

void ReadColorField(Color& out, const Json& value, LoadContext& ctx)
{
    if (value.is_string())
    {
        if (!ParseColor(value.get<std::string>(), out))
            ctx.Fail("\"" + value.get<std::string>() + "\" is not a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    // Any value that is not a string is read as four numbers, so [1, 0, 0, 0.5] is red at half
    // alpha.
    FieldCodec<glm::vec4>::Read(out, value, ctx);
}

void UIGraphic::RegisterType(TypeBuilder<UIGraphic>& type)
{
    type.Field(
            "color", [](UIGraphic& self, const Json& v, LoadContext& ctx) { ReadColorField(self._color, v, ctx); },
            "tint, \"#RRGGBB[AA]\" or [r, g, b, a]")
        .Field("raycastTarget", &UIGraphic::_raycastTarget, "whether it catches touches")
        .Field("material", &UIGraphic::_material, "a material override for the renderer (empty: the UI default)");
}

RectTransform* UIGraphic::rectTransform() const
{
    return gameObject().GetComponent<RectTransform>();
}

bool UIGraphic::HitTest(glm::vec2 localPoint) const
{
    const RectTransform* rect = rectTransform();
    // Without a RectTransform there is no area, so nothing hits. The point must be in the same
    // local space as rect().
    return rect != nullptr && rect->rect().Contains(localPoint);
}

void UIRaycastGraphic::RegisterType(TypeBuilder<UIRaycastGraphic>& type)
{
    type.Inherits<UIGraphic>();
}

} // namespace sf
