#pragma once
// The textures the UI draws from, as CPU images a renderer uploads (and uploads again when a texture's
// version changes). Sprites and glyphs share atlas pages, so a whole screen usually draws from one
// texture; raw images and render textures are textures of their own.

#include "engine/platform/Image.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class RenderTexture;

struct UITexture
{
    int id = 0;
    std::string name;
    Image image;
    std::uint64_t version = 1;
    bool repeat = false; // wrap UVs (tiled raw images) instead of clamping
    // A camera's picture that the renderer keeps on the GPU: no image here. Not kept alive by the store.
    bool isRenderTexture = false;
    std::weak_ptr<const RenderTexture> renderTexture;
};

// A rectangle packed into an atlas page, with its UVs (u to the right, v downwards, 0..1).
struct UIAtlasSlot
{
    int textureId = 0;
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    glm::vec4 uv{0.0f}; // u0, v0, u1, v1

    bool valid() const { return textureId != 0; }
};

class UITextureStore
{
public:
    static constexpr int kAtlasPageSize = 2048;

    UITextureStore();

    int Create(Image image, std::string name, bool repeat = false);
    int CreateRenderTexture(const std::shared_ptr<const RenderTexture>& texture, std::string name);
    void Replace(int id, Image image);
    // Forgets a texture made with Create or CreateRenderTexture; atlas pages stay.
    void Remove(int id);
    const UITexture* Find(int id) const;
    const std::map<int, UITexture>& textures() const { return _textures; }

    // Copies an RGBA picture into an atlas page (a new page when the current ones are full).
    UIAtlasSlot Pack(int width, int height, const std::uint8_t* rgba, const std::string& what);
    // A small white block every untextured quad samples.
    const UIAtlasSlot& white() const { return _white; }

private:
    struct Page
    {
        int textureId = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };
    std::optional<UIAtlasSlot> TryPack(Page& page, int width, int height, const std::uint8_t* rgba);

    std::map<int, UITexture> _textures;
    std::vector<Page> _pages;
    int _nextId = 1;
    UIAtlasSlot _white;
};

} // namespace sf
