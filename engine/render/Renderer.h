#pragma once
// What every drawn component shares: its authored colour and the per-renderer material overrides a damage
// flash sets ("_BaseColor", "_Color"). A flash can walk a model's renderers (meshes, particles, trails)
// through this one kind, and putting back the colour it recorded restores the look exactly.

#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyOverrides.h"

#include <glm/vec4.hpp>

namespace sf
{

class Renderer : public Component
{
public:
    static void RegisterType(TypeBuilder<Renderer>& type);

    // The authored colour; it tints what the renderer draws (a mesh's vertex colours, each particle's colour,
    // a trail's gradient). What is drawn is EffectiveColor().
    const glm::vec4& color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }

    MaterialPropertyOverrides& propertyOverrides() { return _propertyOverrides; }
    const MaterialPropertyOverrides& propertyOverrides() const { return _propertyOverrides; }
    glm::vec4 EffectiveColor() const { return _propertyOverrides.ResolveColor(_color); }

protected:
    Renderer() = default;

private:
    glm::vec4 _color{1.0f};
    MaterialPropertyOverrides _propertyOverrides;
};

} // namespace sf
