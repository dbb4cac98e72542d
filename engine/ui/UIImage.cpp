/*
 * Draws a sprite, or a plain tinted rectangle when there is none, as one quad, as a 9-slice or as
 * a partly filled picture. Populate looks the sprite up by key on each call, settles the rectangle
 * and its texture slot, then adds quads itself or hands over to PopulateSliced or PopulateFilled.
 * All of them tint with the inherited colour and leave transform, alpha and clip to the mesh
 * builder.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sf
{

bool EnumFromText(std::string_view text, eImageType& out)
{
    // The comma assigns first and then yields true. The match is exact, including case, and
    // unknown text leaves out untouched.
    if (text == "Simple")
        return out = eImageType::Simple, true;
    if (text == "Sliced")
        return out = eImageType::Sliced, true;
    if (text == "Filled")
        return out = eImageType::Filled, true;
    return false;
}

bool EnumFromText(std::string_view text, eFillMethod& out)
{
    if (text == "Horizontal")
        return out = eFillMethod::Horizontal, true;
    if (text == "Vertical")
        return out = eFillMethod::Vertical, true;
    if (text == "Radial360")
        return out = eFillMethod::Radial360, true;
    return false;
}

void UIImage::RegisterType(TypeBuilder<UIImage>& type)
{
    type.Inherits<UIGraphic>()
        .Field("sprite", &UIImage::_sprite, "sprite key, \"<atlas>/<name>\"")
        .Field("imageType", &UIImage::_type, "Simple, Sliced (9-slice by the sprite's border) or Filled")
        .Field("fillMethod", &UIImage::_fillMethod, "Horizontal, Vertical or Radial360 (clockwise from the top)")
        .Field("fillOrigin", &UIImage::_fillOrigin, "0 fills from the left or bottom, 1 from the right or top")
        .Field("fillAmount", &UIImage::_fillAmount, "0..1 of the image shown when filled")
        .Field("preserveAspect", &UIImage::_preserveAspect, "fit the sprite inside the rectangle without stretching")
        .Field("nativeSize", &UIImage::_nativeSize, "size the rectangle to the sprite's own size at creation")
        .Field("pixelsPerUnitMultiplier", &UIImage::_pixelsPerUnitMultiplier,
               "a 9-slice border is drawn at its pixel size divided by this");
}

void UIImage::Awake()
{
    if (_nativeSize)
        SetNativeSize();
}

void UIImage::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UIImage::SetNativeSize()
{
    UISystem* ui = UISystem::Find(world());
    RectTransform* rect = rectTransform();
    if (ui == nullptr || rect == nullptr)
        return;
    // When the sprite is not found the rectangle keeps its size. Axis 0 is the width and axis 1
    // the height.
    if (const Sprite* s = ui->sprites().Find(_sprite))
    {
        rect->SetSizeWithCurrentAnchors(0, s->size.x);
        rect->SetSizeWithCurrentAnchors(1, s->size.y);
    }
}

void UIImage::Populate(UIMeshBuilder& mesh, UISystem& ui)
{
    const RectTransform* rt = rectTransform();
    if (rt == nullptr)
        return;
    UIRect rect = rt->rect();
    const Sprite* sprite = ui.sprites().Find(_sprite);
    // A missing sprite falls back to the store's white slot, so the image still shows as a block
    // of its colour. A sprite that was found but has no valid slot draws nothing.
    const UIAtlasSlot& slot = sprite ? sprite->slot : ui.textures().white();
    if (sprite != nullptr && !slot.valid())
        return;
    if (sprite != nullptr && _preserveAspect && sprite->size.x > 0.0f && sprite->size.y > 0.0f)
    {
        // Shrinks the side that is too long and keeps the centre. A 200 by 100 sprite has aspect
        // 2: in a 300 by 300 rectangle the height becomes 150, in a 300 by 100 one the width
        // becomes 200.
        const float aspect = sprite->size.x / sprite->size.y;
        glm::vec2 size = rect.size();
        if (size.x / std::max(size.y, 1e-6f) > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        const glm::vec2 c = rect.center();
        rect = {c - size * 0.5f, c + size * 0.5f};
    }
    // A sliced image without a sprite or a border falls through to the single stretched quad.
    // Filled needs no sprite and ignores the border.
    if (_type == eImageType::Sliced && sprite != nullptr && sprite->border != glm::vec4(0.0f))
        PopulateSliced(mesh, *sprite, rect, slot.textureId);
    else if (_type == eImageType::Filled)
        PopulateFilled(mesh, rect, slot.uv, slot.textureId);
    else
        mesh.AddRect(rect, slot.uv, _color, slot.textureId);
}

void UIImage::PopulateSliced(UIMeshBuilder& mesh, const Sprite& sprite, const UIRect& rect, int textureId)
{
    // Border in canvas units, shrunk evenly when the rectangle is smaller than both borders together.
    glm::vec4 border = sprite.border / std::max(_pixelsPerUnitMultiplier, 1e-3f);
    const glm::vec2 size = rect.size();
    // Each axis shrinks on its own. Borders of 40 and 40 in a width of 60 give 0.75, so both
    // become 30 and the middle column is left with no width.
    const float sx = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.0f;
    const float sy = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.0f;
    border.x *= sx;
    border.z *= sx;
    border.y *= sy;
    border.w *= sy;

    const glm::vec4 uv = sprite.slot.uv;
    const glm::vec2 uvSize(uv.z - uv.x, uv.w - uv.y);
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
    // The cuts in the texture use the sprite's own border, not the scaled one, so a shrunken
    // border shows its whole picture squeezed rather than cropped. A border of 40 on a sprite 96
    // wide cuts at 40/96 of the slot's width.
    const float us[4] = {uv.x, uv.x + uvSize.x * sprite.border.x / sprite.size.x,
                         uv.z - uvSize.x * sprite.border.z / sprite.size.x, uv.z};
    // v runs down the picture: the bottom row of the rectangle samples the bottom of the sprite.
    const float vs[4] = {uv.w, uv.w - uvSize.y * sprite.border.y / sprite.size.y,
                         uv.y + uvSize.y * sprite.border.w / sprite.size.y, uv.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            // Skips cells without area, such as the middle when the borders fill the rectangle, or
            // the outer ones where a border is zero.
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f)
                continue;
            mesh.AddRect({{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}}, {us[col], vs[row + 1], us[col + 1], vs[row]},
                         _color, textureId);
        }
}

void UIImage::PopulateFilled(UIMeshBuilder& mesh, const UIRect& rect, glm::vec4 uv, int textureId)
{
    // Clamped again because the registered field writes _fillAmount directly, without going
    // through SetFillAmount.
    const float f = std::clamp(_fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f)
        return;
    auto uvAt = [&](glm::vec2 p)
    {
        // Maps a point of the full rectangle to its place in the slot, with v reversed because
        // local y runs up. The lower limit on the size avoids dividing by zero.
        const glm::vec2 t = (p - rect.min) / glm::max(rect.size(), glm::vec2(1e-6f));
        return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y);
    };
    if (_fillMethod == eFillMethod::Radial360)
    {
        // Clockwise from the top centre: the rectangle's outline split at the corners, one triangle
        // (a quad with a repeated corner) per piece swept so far.
        const glm::vec2 c = rect.center();
        const glm::vec2 outline[6] = {{c.x, rect.max.y},        rect.max,         {rect.max.x, rect.min.y}, rect.min,
                                      {rect.min.x, rect.max.y}, {c.x, rect.max.y}};
        const float turn = 2.0f * std::numbers::pi_v<float>;
        auto angleOf = [&](glm::vec2 p)
        {
            // With x passed first, the angle is zero straight up and grows clockwise: right is a
            // quarter turn. The left half comes out negative and is moved up by a full turn, so
            // left is three quarters.
            float a = std::atan2(p.x - c.x, p.y - c.y);
            return a < 0.0f ? a + turn : a;
        };
        const float end = f * turn;
        for (int i = 0; i < 5; ++i)
        {
            const glm::vec2 a = outline[i];
            const glm::vec2 b = outline[i + 1];
            const float a0 = i == 0 ? 0.0f : angleOf(a);
            // The outline ends where it began, at the top centre, whose angle would read as 0. The
            // last piece therefore takes the full turn as its end.
            const float a1 = i == 4 ? turn : angleOf(b);
            if (a0 >= end)
                break;
            glm::vec2 stop = b;
            if (a1 > end)
            {
                // Where the sweep's ray crosses this edge.
                const glm::vec2 dir(std::sin(end), std::cos(end));
                const glm::vec2 e = b - a;
                const float denom = dir.x * e.y - dir.y * e.x;
                // Solves for the point a + s * e that lies along dir from the centre. For a square
                // from -1 to 1 and a quarter fill, dir is (1, 0) and the right edge runs from (1,
                // 1) to (1, -1): denom is -2, s is 0.5 and the sweep stops at (1, 0). An edge
                // parallel to the ray keeps its far end.
                const float s = std::abs(denom) > 1e-6f ? ((a.x - c.x) * dir.y - (a.y - c.y) * dir.x) / denom : 1.0f;
                stop = a + e * std::clamp(s, 0.0f, 1.0f);
            }
            mesh.AddQuad({c, a, stop, stop}, {uvAt(c), uvAt(a), uvAt(stop), uvAt(stop)}, _color, textureId);
        }
        return;
    }
    UIRect part = rect;
    if (_fillMethod == eFillMethod::Horizontal)
    {
        // Any origin other than 0 counts as the right, or below as the top. A width of 200 at 0.25
        // keeps the 50 units next to the chosen side.
        if (_fillOrigin == 0)
            part.max.x = rect.min.x + rect.width() * f;
        else
            part.min.x = rect.max.x - rect.width() * f;
    }
    else
    {
        if (_fillOrigin == 0)
            part.max.y = rect.min.y + rect.height() * f;
        else
            part.min.y = rect.max.y - rect.height() * f;
    }
    // The UVs are cut along with the rectangle, so filling reveals the picture instead of
    // squashing it. The top v comes from part.max, since v runs down.
    const glm::vec2 uvMin = uvAt(part.min);
    const glm::vec2 uvMax = uvAt(part.max);
    mesh.AddRect(part, {uvMin.x, uvMax.y, uvMax.x, uvMin.y}, _color, textureId);
}

} // namespace sf
