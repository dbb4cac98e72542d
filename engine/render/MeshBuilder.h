#pragma once
// Procedural low-poly meshes: the primitives (each fits a unit cube centred on the origin, flat-shaded so
// every face keeps its own vertices and normal) and ships or props combined from placed parts.

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <optional>
#include <span>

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
    // A cylinder whose top ring has `topRadius` (0 makes a cone); for barrels, towers, rocks.
    static Mesh Frustum(float bottomRadius = 0.5f, float topRadius = 0.25f, float height = 1.0f,
                        int segments = kDefaultSegments);
    // A triangular prism in the unit cube: base along z = -0.5, point at +z, upright along y. A bow, a prow,
    // a sail seen edge-on once rotated.
    static Mesh Wedge();
    // A boat hull in the unit cube: flat deck at +0.5, a pointed bow at +z, a square stern at -z, the
    // bottom narrower than the deck. Scale it to the ship.
    static Mesh Hull();
    // Joins two convex outlines (x, z), given from +z toward +x and of equal length, at heights bottomY <
    // topY, with both caps. Throws std::invalid_argument for outlines it cannot join.
    static Mesh Loft(std::span<const glm::vec2> bottom, float bottomY, std::span<const glm::vec2> top, float topY);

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
