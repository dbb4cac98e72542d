/*
 * Turns quads given in a graphic's local space into screen vertices, indices and batched draw
 * commands. AddRect is a shorthand that lays out corners for AddQuad, which does the mapping,
 * culling and batching. Both depend on the transform, alpha and clip last set on the builder, and
 * on the list's screenSize, so these must be set before a quad is added.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace sf
{

void UIMeshBuilder::AddQuad(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs, Color color,
                            int textureId)
{
    const float alpha = color.a * _alpha;
    if (alpha <= 0.0f)
        return;
    std::array<glm::vec2, 4> screen;
    // The bounds start inside out, so the first corner replaces both ends.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < 4; ++i)
    {
        screen[i] = glm::vec2(_localToScreen * glm::vec4(corners[i], 0.0f, 1.0f));
        lo = glm::min(lo, screen[i]);
        hi = glm::max(hi, screen[i]);
    }
    // Off the clip (or the screen) entirely: nothing to draw.
    if (_clipped && !UIRect{lo, hi}.Overlaps(_clip))
        return;
    if (hi.x < 0.0f || hi.y < 0.0f || lo.x > _list->screenSize.x || lo.y > _list->screenSize.y)
        return;

    auto& commands = _list->commands;
    // Only the last command may grow, which keeps the drawing order: quads with textures A, B, A
    // give three commands. The clip rectangle is compared only when clipping is on.
    const bool sameBatch = !commands.empty() && commands.back().textureId == textureId &&
                           commands.back().clipped == _clipped && (!_clipped || commands.back().clip == _clip);
    if (!sameBatch)
        commands.push_back(
            UIDrawCommand{textureId, _clipped, _clip, static_cast<std::uint32_t>(_list->indices.size()), 0});

    const auto base = static_cast<std::uint32_t>(_list->vertices.size());
    const glm::u8vec4 c(static_cast<std::uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255.0f)),
                        static_cast<std::uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255.0f)),
                        static_cast<std::uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255.0f)),
                        static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)));
    for (std::size_t i = 0; i < 4; ++i)
        _list->vertices.push_back(UIVertex{screen[i], uvs[i], c});
    // Two triangles share the diagonal from corner 0 to corner 2. Indices count from the start of
    // the whole vertex list, so the third quad, with base 8, adds 8, 9, 10, 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        _list->indices.push_back(base + i);
    commands.back().indexCount += 6;
}

void UIMeshBuilder::AddRect(const UIRect& rect, glm::vec4 uv, Color color, int textureId)
{
    AddQuad({rect.min, glm::vec2(rect.min.x, rect.max.y), rect.max, glm::vec2(rect.max.x, rect.min.y)},
            {glm::vec2(uv.x, uv.w), glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.y), glm::vec2(uv.z, uv.w)}, color,
            textureId);
}

} // namespace sf
