#include "engine/ui/UITextureStore.h"

#include "engine/core/DebugEx.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sf
{
namespace
{
// Edge pixels are repeated into the gutter so filtering at a sprite's border never reads its neighbour.
constexpr int kGutter = 2;
} // namespace

UITextureStore::UITextureStore()
{
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    _white = Pack(4, 4, white.data(), "white");
    // Sample the middle of the block so filtering stays inside it.
    const UITexture& page = _textures.at(_white.textureId);
    const float w = static_cast<float>(page.image.width);
    const float h = static_cast<float>(page.image.height);
    // The block sits at (2, 2) on the first page, so mid is (4, 4) and each UV becomes 4 / 2048.
    // Both corners coincide, so a quad using this slot samples a single point.
    const glm::vec2 mid = glm::vec2(_white.position) + glm::vec2(2.0f);
    _white.uv = {mid.x / w, mid.y / h, mid.x / w, mid.y / h};
}

int UITextureStore::Create(Image image, std::string name, bool repeat)
{
    const int id = _nextId++;
    _textures[id] = UITexture{id, std::move(name), std::move(image), 1, repeat};
    return id;
}

int UITextureStore::CreateRenderTexture(const std::shared_ptr<const RenderTexture>& texture, std::string name)
{
    const int id = _nextId++;
    UITexture& entry = _textures[id];
    entry.id = id;
    entry.name = std::move(name);
    entry.isRenderTexture = true;
    entry.renderTexture = texture;
    return id;
}

void UITextureStore::Remove(int id)
{
    for (const Page& page : _pages)
        if (page.textureId == id)
            return;
    _textures.erase(id);
}

void UITextureStore::Replace(int id, Image image)
{
    auto it = _textures.find(id);
    if (it == _textures.end())
        return;
    it->second.image = std::move(image);
    ++it->second.version;
}

const UITexture* UITextureStore::Find(int id) const
{
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : &it->second;
}

std::optional<UIAtlasSlot> UITextureStore::TryPack(Page& page, int width, int height, const std::uint8_t* rgba)
{
    const int w = width + 2 * kGutter;
    const int h = height + 2 * kGutter;
    if (page.cursorX + w > kAtlasPageSize)
    {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > kAtlasPageSize)
        return std::nullopt;
    const int x0 = page.cursorX + kGutter;
    const int y0 = page.shelfY + kGutter;
    page.cursorX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);

    UITexture& texture = _textures.at(page.textureId);
    std::vector<std::uint8_t>& pixels = texture.image.rgba;
    for (int y = -kGutter; y < height + kGutter; ++y)
        for (int x = -kGutter; x < width + kGutter; ++x)
        {
            const int sx = std::clamp(x, 0, width - 1);
            const int sy = std::clamp(y, 0, height - 1);
            std::memcpy(
                &pixels[(static_cast<std::size_t>(y0 + y) * kAtlasPageSize + static_cast<std::size_t>(x0 + x)) * 4],
                &rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) *
                      4],
                4);
        }
    ++texture.version;
    constexpr float size = static_cast<float>(kAtlasPageSize);
    UIAtlasSlot slot;
    slot.textureId = page.textureId;
    slot.position = {x0, y0};
    slot.size = {width, height};
    slot.uv = {static_cast<float>(x0) / size, static_cast<float>(y0) / size, static_cast<float>(x0 + width) / size,
               static_cast<float>(y0 + height) / size};
    return slot;
}

UIAtlasSlot UITextureStore::Pack(int width, int height, const std::uint8_t* rgba, const std::string& what)
{
    if (width <= 0 || height <= 0)
        return {};
    if (width + 2 * kGutter > kAtlasPageSize || height + 2 * kGutter > kAtlasPageSize)
    {
        DebugEx::LogWarning("General", "UI atlas: '" + what + "' is larger than an atlas page and is not drawn");
        return {};
    }
    for (Page& page : _pages)
        if (auto slot = TryPack(page, width, height, rgba))
            return *slot;
    Image image;
    image.width = kAtlasPageSize;
    image.height = kAtlasPageSize;
    image.rgba.assign(static_cast<std::size_t>(kAtlasPageSize) * kAtlasPageSize * 4, 0);
    Page page;
    page.textureId = Create(std::move(image), "UI atlas " + std::to_string(_pages.size() + 1));
    _pages.push_back(page);
    // The size check above guarantees a fit on an empty page, so the result can be dereferenced.
    // The page stored in _pages must be passed, not the local copy, because TryPack moves its
    // cursor.
    return *TryPack(_pages.back(), width, height, rgba);
}

} // namespace sf
