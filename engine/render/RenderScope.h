#pragma once
// Marks a hierarchy that only the cameras inside it draw: the world's other cameras leave it out, and its own
// cameras draw nothing of the world around it (a preview rig drawing one ship into a texture). Several
// scopes may stand in the same place without seeing each other. Without a light of its own a scope is lit
// by the world's sun.

#include "engine/core/Component.h"

namespace sf
{

class RenderScope final : public Component
{
public:
    static void RegisterType(TypeBuilder<RenderScope>& type);
};

} // namespace sf
