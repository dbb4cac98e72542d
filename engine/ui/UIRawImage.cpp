/*
 * Draws one textured rectangle from either a shared render texture or an entry of the UI's texture
 * store. ResolveTexture picks the source and makes or loads its entry on first need, for both
 * drawing and measuring. The entry made for a render texture belongs to this component, so
 * replacing the texture or destroying the component removes it through ForgetRenderTexture.
 */
#include "engine/ui/UIRawImage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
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

void UIRawImage::SetRenderTexture(std::shared_ptr<RenderTexture> texture)
{
    // Setting the same texture again keeps its store entry instead of making a new one.
    if (texture == _renderTexture)
        return;
    ForgetRenderTexture();
    _renderTexture = std::move(texture);
}

void UIRawImage::OnDestroy()
{
    ForgetRenderTexture();
}

void UIRawImage::ForgetRenderTexture()
{
    // Find rather than Of, because a missing UI system must not throw here. An id of 0 means no
    // entry was made.
    if (_renderTextureId != 0)
        if (UISystem* ui = UISystem::Find(world()))
            ui->textures().Remove(_renderTextureId);
    _renderTextureId = 0;
    _renderTexture.reset();
}

// A render texture wins over _textureId, and a non-zero _textureId wins over the catalog key.
// Returns 0 when there is nothing to draw.
int UIRawImage::ResolveTexture(UISystem& ui)
{
    if (_renderTexture)
    {
        if (_renderTextureId == 0)
            _renderTextureId = ui.textures().CreateRenderTexture(_renderTexture, gameObject().Path());
        return _renderTextureId;
    }
    if (_textureId == 0 && !_texture.empty())
        _textureId = ui.LoadTexture(_texture);
    return _textureId;
}

glm::vec2 UIRawImage::textureSize()
{
    if (_renderTexture)
        return glm::vec2(_renderTexture->size());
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
    // Origin and size become two corners: (0.5, 0, 2, 1) runs from u 0.5 to 2.5, showing the
    // texture twice across.
    mesh.AddRect(rt->rect(), {_uvRect.x, _uvRect.y, _uvRect.x + _uvRect.z, _uvRect.y + _uvRect.w}, _color, id);
}

} // namespace sf
