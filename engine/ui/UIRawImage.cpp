/*
 * Draws one texture over the element's rectangle; drawing and the size query both get its id from
 * ResolveTexture, which loads the catalog picture on first use.
 */
#include "engine/ui/UIRawImage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

namespace sf
{

void UIRawImage::RegisterType(TypeBuilder<UIRawImage>& type)
{
    type.Inherits<UIGraphic>()
        .Field("texture", &UIRawImage::_texture, "catalog key of a picture (type \"Sprite\")")
        .Field("uvRect", &UIRawImage::_uvRect, "[u, v, width, height] of the texture shown; past 1 repeats");
}

int UIRawImage::ResolveTexture(UISystem& ui)
{
    // An id set by the caller wins over the key. A failed load leaves 0 here, and the next call
    // gets the UI system's remembered 0 without reading the file again.
    if (_textureId == 0 && !_texture.empty())
        _textureId = ui.LoadTexture(_texture);
    return _textureId;
}

glm::vec2 UIRawImage::textureSize()
{
    UISystem* ui = UISystem::Find(world());
    if (ui == nullptr)
        return glm::vec2(0.0f);
    const UITexture* texture = ui->textures().Find(ResolveTexture(*ui));
    return texture ? glm::vec2(texture->image.width, texture->image.height) : glm::vec2(0.0f);
}

void UIRawImage::Populate(UIMeshBuilder& mesh, UISystem& ui)
{
    const RectTransform* rt = rectTransform();
    const int id = ResolveTexture(ui);
    if (rt == nullptr || id == 0)
        return;
    // Turns origin and size into two corners: a uvRect of {0, 0, 2, 1} becomes u 0..2, two copies
    // side by side.
    mesh.AddRect(rt->rect(), {_uvRect.x, _uvRect.y, _uvRect.x + _uvRect.z, _uvRect.y + _uvRect.w}, _color, id);
}

} // namespace sf
