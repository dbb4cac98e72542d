#pragma once
// The content check of an arena's script: every group switches something, every activator and objective
// can be reached and has what it needs, and no group reference is left empty.

#include <string>

namespace sf
{

class ContentCheckContext;
class Scene;

void CheckArenaActivators(ContentCheckContext& ctx, const Scene& scene, const std::string& where);

} // namespace sf
