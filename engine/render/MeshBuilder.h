#pragma once
// Procedural low-poly meshes: the primitives (each fits a unit cube centred on the origin, flat-shaded so
// every face keeps its own vertices and normal) and ships or props combined from placed parts.

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <optional>

namespace sf
{

class MeshBuilder
{
public:
    static constexpr int kDefaultSegments = 12;
    static constexpr int kDefaultRings = 8;

    static Mesh Box(glm::vec3 size = glm::vec3(1.0f));
    // `segments` around the vertical axis (at least 3), `rings` from pole to pole (at least 2).
    static Mesh Sphere(float radius = 0.5f, int segments = kDefaultSegments, int rings = kDefaultRings);
    // Upright along +y, centred on the origin, capped at both ends.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = kDefaultSegments);
    // Base at -height/2, apex at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = kDefaultSegments);
    // In the XZ plane, facing +y (seen from below it is culled).
    static Mesh Plane(glm::vec2 size = glm::vec2(1.0f));

    // Appends `part` placed by `localTransform`; `color` replaces the part's vertex colours when given. A
    // mirroring transform has its triangles re-wound so they still face out.
    MeshBuilder& Add(const Mesh& part, const glm::mat4& localTransform = glm::mat4(1.0f),
                     std::optional<glm::vec4> color = std::nullopt);
    const Mesh& mesh() const { return _mesh; }
    Mesh Build() && { return std::move(_mesh); }

private:
    Mesh _mesh;
};

} // namespace sf
