/*
 * Stands in for drawing in a headless run: it gathers the draw list as a frame would need it,
 * counts what it holds, and answers screenshot requests with a warning.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/DebugEx.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderGather.h"

#include <string>

namespace sf
{

void NullRenderer::Render(const World& world)
{
    const glm::ivec2 resolution = Display::Get().resolution();
    GatherDrawList(world, static_cast<float>(resolution.x) / static_cast<float>(resolution.y), _drawList);
    // Render textures are left as they are: there is no picture to put in them.
    std::size_t cameras = _drawList.cameras.size();
    std::size_t items = _drawList.items.size();
    // Scopes keep their own cameras and items, so these are added to the outer list's totals
    // before the frame is counted.
    for (const DrawList& scope : _drawList.scopes)
    {
        cameras += scope.cameras.size();
        items += scope.items.size();
    }
    CountFrame(cameras, items);
    for (const std::string& path : Display::Get().TakeScreenshotRequests())
        DebugEx::LogWarning("Platform", "Screenshot not written: a headless run has no picture (" + path + ")");
}

} // namespace sf
