#pragma once
// Draws a world's UI over the frame: the UI system's draw list, one draw call per batch, textures
// uploaded from the UI's texture store when first seen and again when their version changes.

#include "engine/ui/UIDrawList.h"

#include <cstdint>
#include <map>

namespace sf
{

struct GlApi;
class World;

class GlUIPass
{
public:
    GlUIPass(GlApi& gl, bool gles);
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
    unsigned int Texture(const class UITextureStore& store, int textureId);

    GlApi* _gl;
    unsigned int _program = 0;
    int _screenUniform = -1;
    int _textureUniform = -1;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    std::map<int, GpuTexture> _textures;
    UIDrawList _list;
};

} // namespace sf
