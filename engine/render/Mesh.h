#pragma once
// Triangle geometry the renderers draw: one position, normal and colour per vertex, three indices a
// triangle. Triangles are wound so that cross(b - a, c - a) points out of the surface.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace sf
{

struct Mesh
{
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    // Empty when the mesh can be drawn; otherwise what is wrong with it.
    std::string Problem() const;
};

} // namespace sf
