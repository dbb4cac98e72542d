#pragma once
// The base of everything the UI draws: a colour, whether it catches touches (raycast target), an optional
// material override (a key the renderer may use for special effects), and the quads it contributes.

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/ui/UITypes.h"

#include <string>

namespace sf
{

class LoadContext;
class RectTransform;
class UIMeshBuilder;
class UISystem;

class UIGraphic : public Component
{
public:
    static void RegisterType(TypeBuilder<UIGraphic>& type);

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    const std::string& material() const { return _material; }
    void SetMaterial(std::string material) { _material = std::move(material); }

    RectTransform* rectTransform() const;

    // Adds this graphic's quads, in its local space.
    virtual void Populate(UIMeshBuilder& mesh, UISystem& ui) = 0;
    // Whether a point in local space hits this graphic (its rectangle, by default).
    virtual bool HitTest(glm::vec2 localPoint) const;

protected:
    Color _color = kColorWhite;
    bool _raycastTarget = true;
    std::string _material;
};

// Reads a colour field written as "#RRGGBB[AA]" or as [r, g, b, a] in 0..1.
void ReadColorField(Color& out, const Json& value, LoadContext& ctx);

// Catches touches and draws nothing: an invisible hit area.
class UIRaycastGraphic final : public UIGraphic
{
public:
    static void RegisterType(TypeBuilder<UIRaycastGraphic>& type);
    void Populate(UIMeshBuilder&, UISystem&) override {}
};

} // namespace sf
