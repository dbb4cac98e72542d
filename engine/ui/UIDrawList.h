#pragma once
// What the UI asks a renderer to draw in a frame: indexed quads in screen pixels (+y down), batched into
// commands that share a texture and a clip rectangle, in drawing order. Textures are the UI system's
// texture store (CPU images by id). Colours are straight (not premultiplied) alpha.

#include "engine/ui/UITypes.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace sf
{

struct UIVertex
{
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
};

struct UIDrawCommand
{
    int textureId = 0;
    bool clipped = false;
    UIRect clip; // screen pixels, when clipped
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UIDrawList
{
    glm::vec2 screenSize{0.0f};
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    std::size_t quadCount() const { return indices.size() / 6; }
    void Clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Collects the quads of UI graphics while the UI system walks its canvases. Graphics give corners in
// their own local space (relative to the pivot, +y up); the builder maps them to the screen.
class UIMeshBuilder
{
public:
    explicit UIMeshBuilder(UIDrawList& list) : _list(&list) {}

    // Corners bottom-left, top-left, top-right, bottom-right, with their UVs (v down).
    void AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, Color color,
                 int textureId);
    // An axis-aligned rectangle with a UV rectangle (u0, v0 top, u1, v1 bottom).
    void AddRect(const UIRect& rect, glm::vec4 uv, Color color, int textureId);

    // Set by the UI system for each graphic.
    void SetTransform(const glm::mat4& localToScreen) { _localToScreen = localToScreen; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    void SetClip(bool clipped, UIRect clip)
    {
        _clipped = clipped;
        _clip = clip;
    }

private:
    UIDrawList* _list;
    glm::mat4 _localToScreen{1.0f};
    float _alpha = 1.0f;
    bool _clipped = false;
    UIRect _clip;
};

} // namespace sf
