#pragma once
// Walks the active objects of every loaded scene into a DrawList. Shared by the GL and null renderers so
// that what a headless run counts is what a window would draw.

namespace sf
{

struct DrawList;
class World;

// Replaces `out`'s contents. `aspect` (width / height of the screen) shapes the projections of the cameras
// that draw to the screen; a camera with a target texture takes the texture's shape. A hierarchy under a
// RenderScope goes into a list of `out.scopes` instead of `out`. Cameras with unusable clip planes,
// renderers without a mesh, particle systems without particles and trails shorter than two points are left
// out.
void GatherDrawList(const World& world, float aspect, DrawList& out);

} // namespace sf
