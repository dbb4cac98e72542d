#pragma once
// Sunlight: shines along its transform's forward (+z) on every lit mesh, plus a flat ambient term so faces
// turned away are not black. The renderers use the first active one they find.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace sf
{

class DirectionalLight final : public Component
{
public:
    static void RegisterType(TypeBuilder<DirectionalLight>& type);

    const glm::vec3& color() const { return _color; }
    float intensity() const { return _intensity; }
    const glm::vec3& ambient() const { return _ambient; }
    // The way the light travels, in world space.
    glm::vec3 direction() const;

    void SetColor(const glm::vec3& color) { _color = color; }
    // Throws std::invalid_argument for a negative intensity.
    void SetIntensity(float intensity);
    void SetAmbient(const glm::vec3& ambient) { _ambient = ambient; }

private:
    glm::vec3 _color{1.0f};
    float _intensity = 1.0f;
    glm::vec3 _ambient{0.25f};
};

} // namespace sf
