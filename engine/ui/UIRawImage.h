#pragma once
// A whole texture drawn in a rectangle through a UV rectangle: a picture file from the catalog (type
// "Sprite"), or a texture made at run time such as a render texture. UVs past 0..1 repeat the texture,
// which is how tiled, scrolling backgrounds are drawn.

#include "engine/ui/UIGraphic.h"

#include <memory>

namespace sf
{

class RenderTexture;

class UIRawImage final : public UIGraphic
{
public:
    static void RegisterType(TypeBuilder<UIRawImage>& type);

    // x, y: the UV origin; z, w: the UV size (v runs down the picture).
    glm::vec4 uvRect() const { return _uvRect; }
    void SetUVRect(glm::vec4 uvRect) { _uvRect = uvRect; }
    // A texture of the UI system's store; 0 draws the catalog texture named by `texture`.
    void SetTextureId(int id) { _textureId = id; }
    int textureId() const { return _textureId; }
    // A camera's picture (UnitUIRenderer's rig, say); the image shares it while it shows it. Null goes back
    // to the texture set before.
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture);
    const std::shared_ptr<RenderTexture>& renderTexture() const { return _renderTexture; }
    // The texture's size in pixels (0, 0 until it is loaded).
    glm::vec2 textureSize();

    void Populate(UIMeshBuilder& mesh, UISystem& ui) override;

protected:
    void OnDestroy() override;

private:
    int ResolveTexture(UISystem& ui);
    void ForgetRenderTexture();

    std::string _texture;
    int _textureId = 0;
    glm::vec4 _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> _renderTexture;
    int _renderTextureId = 0; // its entry in the UI's store, made when first drawn
};

} // namespace sf
