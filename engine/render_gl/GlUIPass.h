#pragma once
// Draws a world's UI over the frame: the UI system's draw list, one draw call per batch, textures
// uploaded from the UI's texture store when first seen and again when their version changes. A render
// texture is not uploaded: the renderer that draws into it says which GPU texture holds its picture.

#include "engine/ui/UIDrawList.h"

#include <cstdint>
#include <functional>
#include <map>

namespace sf
{

struct GlApi;
class RenderTexture;
class World;

class GlUIPass
{
public:
    // The GPU texture holding a render texture's picture, 0 while it has none.
    using RenderTextureLookup = std::function<unsigned int(const RenderTexture&)>;

    GlUIPass(GlApi& gl, bool gles, RenderTextureLookup renderTextures = {});
    ~GlUIPass();
    GlUIPass(const GlUIPass&) = delete;
    GlUIPass& operator=(const GlUIPass&) = delete;

    // Over whatever the bound target holds; nothing when the world has no UI. The draw calls made.
    std::size_t Draw(const World& world, int targetWidth, int targetHeight);

private:
    struct GpuTexture
    {
        unsigned int id = 0;
        std::uint64_t version = 0;
    };
    // 0 when there is nothing to draw; `outPremultiplied` for render textures, whose colours carry their alpha.
    unsigned int Texture(const class UITextureStore& store, int textureId, bool& outPremultiplied);

    GlApi* _gl;
    unsigned int _program = 0;
    int _screenUniform = -1;
    int _textureUniform = -1;
    int _premultipliedUniform = -1;
    RenderTextureLookup _renderTextures;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    std::map<int, GpuTexture> _textures;
    UIDrawList _list;
};

} // namespace sf
