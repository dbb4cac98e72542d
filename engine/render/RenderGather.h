#pragma once
// Walks the active objects of every loaded scene into a DrawList. Shared by the GL and null renderers so
// that what a headless run counts is what a window would draw.

namespace sf
{

struct DrawList;
class World;

// Replaces `out`'s contents. `aspect` (width / height of the picture) shapes the cameras' projections.
// Cameras with unusable clip planes, renderers without a mesh, particle systems without particles and trails
// shorter than two points are left out.
void GatherDrawList(const World& world, float aspect, DrawList& out);

} // namespace sf
