/*
 * Paints the triangles of a draw list into a float buffer, which becomes 8-bit only after the last
 * blend. Commands and triangles are taken in list order, because each blend reads what the earlier
 * ones left in the pixel. For a triangle, Edge gives the coverage test and the corner weights; the
 * weights mix UV and colour, and Sample turns the UV into a filtered texel. Nothing is kept
 * between calls.
 */
#include "engine/ui/UIRasterizer.h"

#include "engine/ui/UITextureStore.h"

#include <algorithm>
#include <cmath>

namespace sf
{
namespace
{
glm::vec4 Sample(const UITexture& texture, glm::vec2 uv)
{
    const Image& img = texture.image;
    glm::vec2 p = uv * glm::vec2(img.width, img.height) - 0.5f;
    auto fetch = [&](int x, int y)
    {
        if (texture.repeat)
        {
            // The remainder of a negative number is negative in C++, so the width is added before
            // the second remainder: x = -1 at width 4 gives -1, then 3, the last column.
            x = ((x % img.width) + img.width) % img.width;
            y = ((y % img.height) + img.height) % img.height;
        }
        else
        {
            x = std::clamp(x, 0, img.width - 1);
            y = std::clamp(y, 0, img.height - 1);
        }
        const std::uint8_t* c = &img.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                                           static_cast<std::size_t>(x)) *
                                          4];
        return glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
    };
    // floor, not a plain cast: at u = 0 p.x is -0.5, which must give texel -1 and fraction 0.5. A
    // cast would give 0 and a negative fraction.
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    const glm::vec2 f = p - glm::vec2(x0, y0);
    const glm::vec4 top = glm::mix(fetch(x0, y0), fetch(x0 + 1, y0), f.x);
    const glm::vec4 bottom = glm::mix(fetch(x0, y0 + 1), fetch(x0 + 1, y0 + 1), f.x);
    return glm::mix(top, bottom, f.y);
}

// Twice the signed area of the triangle a, b, p: the sign tells the side of the line a-b that p is
// on, and 0 means on it.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace

Image RasterizeDrawList(const UIDrawList& list, const UITextureStore& textures, Color background)
{
    Image image;
    // At least one pixel each way, so an empty screen size still gives a valid image.
    image.width = std::max(1, static_cast<int>(list.screenSize.x));
    image.height = std::max(1, static_cast<int>(list.screenSize.y));
    std::vector<glm::vec4> pixels(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                                  background);

    for (const UIDrawCommand& command : list.commands)
    {
        const UITexture* texture = textures.Find(command.textureId);
        // Sample divides by the picture's size and reads its pixels, so a command without a loaded
        // picture is skipped here.
        if (texture == nullptr || texture->image.empty())
            continue;
        for (std::uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount; i += 3)
        {
            const UIVertex& a = list.vertices[list.indices[i]];
            const UIVertex& b = list.vertices[list.indices[i + 1]];
            const UIVertex& c = list.vertices[list.indices[i + 2]];
            // Quads are two triangles sharing a diagonal; the second leaves the diagonal's pixels to the
            // first, so nothing is blended twice.
            const bool second = ((i - command.firstIndex) / 3) % 2 == 1;
            // Only odd triangles of a command look back, so i - 3 never reaches before firstIndex.
            const UIVertex* pa = second ? &list.vertices[list.indices[i - 3]] : nullptr;
            const UIVertex* pb = second ? &list.vertices[list.indices[i - 2]] : nullptr;
            const UIVertex* pc = second ? &list.vertices[list.indices[i - 1]] : nullptr;
            const float previousArea = second ? Edge(pa->position, pb->position, pc->position) : 0.0f;
            const float area = Edge(a.position, b.position, c.position);
            // A triangle without area covers nothing, and the weights below divide by the area.
            if (std::abs(area) < 1e-6f)
                continue;
            glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
            glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
            if (command.clipped)
            {
                lo = glm::max(lo, command.clip.min);
                hi = glm::min(hi, command.clip.max);
            }
            const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
            const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
            const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(hi.x)));
            const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(hi.y)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                {
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // Dividing by the area, which has the winding's sign, makes inside weights
                    // positive for both windings. With a (0,0), b (4,0), c (0,4) the area is 16;
                    // the point (1,1) gets w0 = 8/16, w1 = 4/16 and w2 = 0.25.
                    const float w0 = Edge(b.position, c.position, p) / area;
                    const float w1 = Edge(c.position, a.position, p) / area;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f)
                        continue;
                    if (second && std::abs(previousArea) > 1e-6f)
                    {
                        // The same test as above against the first triangle, with edges counted as
                        // inside, so a pixel exactly on the diagonal belongs to the first alone.
                        const float q0 = Edge(pb->position, pc->position, p) / previousArea;
                        const float q1 = Edge(pc->position, pa->position, p) / previousArea;
                        if (q0 >= 0.0f && q1 >= 0.0f && 1.0f - q0 - q1 >= 0.0f)
                            continue;
                    }
                    const glm::vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
                    // Vertex colours run from 0 to 255; the division brings the tint to the 0..1
                    // range of the sample.
                    const glm::vec4 tint =
                        (glm::vec4(a.color) * w0 + glm::vec4(b.color) * w1 + glm::vec4(c.color) * w2) / 255.0f;
                    const glm::vec4 src = Sample(*texture, uv) * tint;
                    glm::vec4& dst = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                            static_cast<std::size_t>(x)];
                    dst = glm::vec4(glm::vec3(src) * src.a + glm::vec3(dst) * (1.0f - src.a),
                                    src.a + dst.a * (1.0f - src.a));
                }
        }
    }
    image.rgba.resize(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (int k = 0; k < 4; ++k)
            image.rgba[i * 4 + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(pixels[i][k], 0.0f, 1.0f) * 255.0f));
    return image;
}

} // namespace sf
