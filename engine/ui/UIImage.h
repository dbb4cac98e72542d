#pragma once
// A sprite drawn in a rectangle: stretched (simple), 9-sliced by the sprite's border (panels and
// buttons keep their corners at any size), or filled part way (bars, timers). Without a sprite it is a
// flat rectangle of its colour.

#include "engine/ui/UIGraphic.h"

#include <string_view>

namespace sf
{

struct Sprite;

enum class eImageType
{
    Simple,
    Sliced,
    Filled
};
enum class eFillMethod
{
    Horizontal,
    Vertical,
    Radial360
};
bool EnumFromText(std::string_view text, eImageType& out);
bool EnumFromText(std::string_view text, eFillMethod& out);

class UIImage final : public UIGraphic
{
public:
    static void RegisterType(TypeBuilder<UIImage>& type);

    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string spriteKey) { _sprite = std::move(spriteKey); }
    eImageType type() const { return _type; }
    void SetType(eImageType type) { _type = type; }
    eFillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(eFillMethod method) { _fillMethod = method; }
    // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return _preserveAspect; }
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void Populate(UIMeshBuilder& mesh, UISystem& ui) override;

protected:
    void Awake() override;

private:
    void PopulateSliced(UIMeshBuilder& mesh, const Sprite& sprite, const UIRect& rect, int textureId);
    void PopulateFilled(UIMeshBuilder& mesh, const UIRect& rect, glm::vec4 uv, int textureId);

    std::string _sprite;
    eImageType _type = eImageType::Simple;
    eFillMethod _fillMethod = eFillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
    bool _nativeSize = false;
    float _pixelsPerUnitMultiplier = 1.0f;
};

} // namespace sf
