#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sf
{
namespace
{

constexpr glm::vec4 kWhite{1.0f};

// Flat faces: every face gets its own vertices, all carrying the face's normal, taken from the winding.
class FaceWriter
{
public:
    explicit FaceWriter(Mesh& mesh) : _mesh(&mesh) {}

    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    {
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const auto first = static_cast<std::uint32_t>(_mesh->positions.size());
        for (const glm::vec3& p : {a, b, c})
            Vertex(p, normal);
        _mesh->indices.insert(_mesh->indices.end(), {first, first + 1, first + 2});
    }

    // a, b, c, d in order around the face.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d)
    {
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const auto first = static_cast<std::uint32_t>(_mesh->positions.size());
        for (const glm::vec3& p : {a, b, c, d})
            Vertex(p, normal);
        _mesh->indices.insert(_mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

private:
    void Vertex(const glm::vec3& position, const glm::vec3& normal)
    {
        _mesh->positions.push_back(position);
        _mesh->normals.push_back(normal);
        _mesh->colors.push_back(kWhite);
    }

    Mesh* _mesh;
};

void CheckPositive(float value, const char* what)
{
    if (!(value > 0.0f) || !std::isfinite(value))
        throw std::invalid_argument(std::string("a mesh ") + what + " must be positive, not " + std::to_string(value));
}

void CheckAtLeast(int value, int least, const char* what)
{
    if (value < least)
        throw std::invalid_argument(std::string("a mesh needs at least ") + std::to_string(least) + " " + what +
                                    ", not " + std::to_string(value));
}

// A point on a ring around +y at `angle`; increasing angles run from +z toward +x, so with +y up a
// bottom-to-top quad taken in increasing angle faces outward.
glm::vec3 RingPoint(float radius, float y, float angle)
{
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

float SegmentAngle(int index, int segments)
{
    return glm::two_pi<float>() * static_cast<float>(index) / static_cast<float>(segments);
}

} // namespace

Mesh MeshBuilder::Box(glm::vec3 size)
{
    for (int axis = 0; axis < 3; ++axis)
        CheckPositive(size[axis], "box size");
    Mesh mesh;
    FaceWriter faces(mesh);
    const glm::vec3 half = size * 0.5f;
    // For each face normal n, u x v = n, so the corners c - u - v, c + u - v, c + u + v, c - u + v face out.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float sign : {1.0f, -1.0f})
        {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3] * sign;
            const glm::vec3 v = axes[(axis + 2) % 3];
            const glm::vec3 c = n * half;
            const glm::vec3 du = u * half;
            const glm::vec3 dv = v * half;
            faces.Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv);
        }
    }
    return mesh;
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings)
{
    CheckPositive(radius, "sphere radius");
    CheckAtLeast(segments, 3, "segments");
    CheckAtLeast(rings, 2, "rings");
    Mesh mesh;
    FaceWriter faces(mesh);
    auto point = [&](int ring, int segment)
    {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        return RingPoint(radius * std::sin(polar), radius * std::cos(polar), SegmentAngle(segment, segments));
    };
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int segment = 0; segment < segments; ++segment)
        {
            // `ring` is the upper edge of the band, ring + 1 the lower.
            const glm::vec3 a = point(ring + 1, segment);
            const glm::vec3 b = point(ring + 1, segment + 1);
            const glm::vec3 c = point(ring, segment + 1);
            const glm::vec3 d = point(ring, segment);
            if (ring == 0)
                faces.Triangle(a, b, c); // c and d are the north pole
            else if (ring == rings - 1)
                faces.Triangle(a, c, d); // a and b are the south pole
            else
                faces.Quad(a, b, c, d);
        }
    }
    return mesh;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments)
{
    CheckPositive(radius, "cylinder radius");
    CheckPositive(height, "cylinder height");
    CheckAtLeast(segments, 3, "segments");
    Mesh mesh;
    FaceWriter faces(mesh);
    const float bottom = -height * 0.5f;
    const float top = height * 0.5f;
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = SegmentAngle(i, segments);
        const float a1 = SegmentAngle(i + 1, segments);
        faces.Quad(RingPoint(radius, bottom, a0), RingPoint(radius, bottom, a1), RingPoint(radius, top, a1),
                   RingPoint(radius, top, a0));
        faces.Triangle({0, top, 0}, RingPoint(radius, top, a0), RingPoint(radius, top, a1));
        faces.Triangle({0, bottom, 0}, RingPoint(radius, bottom, a1), RingPoint(radius, bottom, a0));
    }
    return mesh;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments)
{
    CheckPositive(radius, "cone radius");
    CheckPositive(height, "cone height");
    CheckAtLeast(segments, 3, "segments");
    Mesh mesh;
    FaceWriter faces(mesh);
    const float bottom = -height * 0.5f;
    const glm::vec3 apex{0, height * 0.5f, 0};
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = SegmentAngle(i, segments);
        const float a1 = SegmentAngle(i + 1, segments);
        faces.Triangle(RingPoint(radius, bottom, a0), RingPoint(radius, bottom, a1), apex);
        faces.Triangle({0, bottom, 0}, RingPoint(radius, bottom, a1), RingPoint(radius, bottom, a0));
    }
    return mesh;
}

Mesh MeshBuilder::Plane(glm::vec2 size)
{
    CheckPositive(size.x, "plane width");
    CheckPositive(size.y, "plane depth");
    Mesh mesh;
    FaceWriter faces(mesh);
    // u = +z, v = +x: u x v = +y.
    const glm::vec3 du{0, 0, size.y * 0.5f};
    const glm::vec3 dv{size.x * 0.5f, 0, 0};
    faces.Quad(-du - dv, du - dv, du + dv, -du + dv);
    return mesh;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& localTransform, std::optional<glm::vec4> color)
{
    if (const std::string problem = part.Problem(); !problem.empty())
        throw std::invalid_argument("cannot add a broken mesh part: " + problem);
    const auto offset = static_cast<std::uint32_t>(_mesh.positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(localTransform)));
    for (std::size_t i = 0; i < part.positions.size(); ++i)
    {
        _mesh.positions.push_back(glm::vec3(localTransform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = normalMatrix * part.normals[i];
        const float length = glm::length(n);
        _mesh.normals.push_back(length > 0.0f ? n / length : part.normals[i]);
        _mesh.colors.push_back(color.value_or(part.colors[i]));
    }
    const bool mirrored = glm::determinant(glm::mat3(localTransform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3)
    {
        const std::uint32_t a = part.indices[i] + offset;
        const std::uint32_t b = part.indices[i + 1] + offset;
        const std::uint32_t c = part.indices[i + 2] + offset;
        _mesh.indices.insert(_mesh.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    return *this;
}

} // namespace sf
