/*
 * Makes flat-shaded triangle meshes and merges them into larger ones. The shape functions check
 * their arguments, work out corner points and hand them to a FaceWriter, which appends to a local
 * Mesh; Wedge, Hull and a Frustum with an open top radius only prepare two outlines and leave the
 * faces to Loft. Corner order decides both winding and normal, so corners must run
 * counter-clockwise as seen from outside. Add works on the builder's own mesh instead: it copies a
 * finished part in through a matrix, and repeated calls pile up parts.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

    // The corners must not lie on one line: their cross product would be zero and leave normalize
    // without a direction.
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    {
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        // Read before the vertices go in, so it is the index that a is about to get.
        const auto first = static_cast<std::uint32_t>(_mesh->positions.size());
        for (const glm::vec3& p : {a, b, c})
            Vertex(p, normal);
        _mesh->indices.insert(_mesh->indices.end(), {first, first + 1, first + 2});
    }

    // a, b, c, d in order around the face.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d)
    {
        // Taken from a, b and c alone; d shares it even where the four corners are not quite flat,
        // as on the sides of Hull.
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const auto first = static_cast<std::uint32_t>(_mesh->positions.size());
        for (const glm::vec3& p : {a, b, c, d})
            Vertex(p, normal);
        // Split along the diagonal a-c: a quad whose first vertex is 8 adds 8, 9, 10 and 8, 10,
        // 11.
        _mesh->indices.insert(_mesh->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

private:
    // The three lists must grow together, since one index picks the position, normal and colour of
    // a vertex.
    void Vertex(const glm::vec3& position, const glm::vec3& normal)
    {
        _mesh->positions.push_back(position);
        _mesh->normals.push_back(normal);
        _mesh->colors.push_back(kWhite);
    }

    // Not owned; the mesh must outlive the writer.
    Mesh* _mesh;
};

void CheckPositive(float value, const char* what)
{
    // The negated comparison also refuses NaN, which fails every ordering; infinity needs the
    // second test.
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

// An index equal to `segments` is allowed and gives the full turn that closes the ring. With 12
// segments, index 3 is a quarter turn, which RingPoint puts on +x.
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
            // Only u takes the sign along with n: negating v as well would leave u x v pointing
            // the old way. For the -x face, (-y) x z = -x.
            const glm::vec3 u = axes[(axis + 1) % 3] * sign;
            const glm::vec3 v = axes[(axis + 2) % 3];
            // The products are per component, so each keeps one axis. For size (2, 1, 1) the +x
            // face has its centre at (1, 0, 0), du (0, 0.5, 0) and dv (0, 0, 0.5).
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
    // With a single ring the one band would touch both poles, and the triangle cases below could
    // not cover it.
    CheckAtLeast(rings, 2, "rings");
    Mesh mesh;
    FaceWriter faces(mesh);
    // The polar angle runs from 0 at the top to pi at the bottom, so with 8 rings, ring 4 is the
    // equator.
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
        // Each cap is a fan around its centre. The top takes a0 before a1 to face up, the bottom
        // swaps them to face down.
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
        // The apex is repeated for each side so that every side keeps its own flat normal; 12
        // segments give 24 triangles and 72 vertices with the base.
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

Mesh MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, int segments)
{
    CheckPositive(bottomRadius, "frustum radius");
    if (!(topRadius >= 0.0f) || !std::isfinite(topRadius))
        throw std::invalid_argument("a frustum's top radius must be 0 or more, not " + std::to_string(topRadius));
    // Loft would build a cap of zero-area triangles from a top ring shrunk to a point. Cone checks
    // the height and segments itself, so leaving before those checks loses nothing.
    if (topRadius == 0.0f)
        return Cone(bottomRadius, height, segments);
    CheckPositive(height, "frustum height");
    CheckAtLeast(segments, 3, "segments");
    std::vector<glm::vec2> bottom;
    std::vector<glm::vec2> top;
    for (int i = 0; i < segments; ++i)
    {
        // Both outlines scale the same unit ring, so point i has the same angle in each and the
        // sides come out flat.
        const glm::vec3 ring = RingPoint(1.0f, 0.0f, SegmentAngle(i, segments));
        bottom.emplace_back(ring.x * bottomRadius, ring.z * bottomRadius);
        top.emplace_back(ring.x * topRadius, ring.z * topRadius);
    }
    return Loft(bottom, -height * 0.5f, top, height * 0.5f);
}

Mesh MeshBuilder::Wedge()
{
    const glm::vec2 outline[] = {{0.0f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    return Loft(outline, -0.5f, outline, 0.5f);
}

Mesh MeshBuilder::Hull()
{
    // The deck's outline; the bottom is the same shape drawn in, its bow further aft so the stem rakes.
    const glm::vec2 deck[] = {{0.0f, 0.5f},    {0.3f, 0.27f},  {0.47f, 0.0f},  {0.5f, -0.3f}, {0.42f, -0.5f},
                              {-0.42f, -0.5f}, {-0.5f, -0.3f}, {-0.47f, 0.0f}, {-0.3f, 0.27f}};
    std::vector<glm::vec2> keel;
    // The bow goes from z 0.5 to 0.36 and the stern from -0.5 to -0.44, while the widest
    // half-width drops from 0.5 to 0.225.
    for (const glm::vec2& p : deck)
        keel.emplace_back(p.x * 0.45f, p.y * 0.8f - 0.04f);
    return Loft(keel, -0.5f, deck, 0.5f);
}

Mesh MeshBuilder::Loft(std::span<const glm::vec2> bottom, float bottomY, std::span<const glm::vec2> top, float topY)
{
    if (bottom.size() != top.size())
        throw std::invalid_argument("a loft joins outlines of equal length, not " + std::to_string(bottom.size()) +
                                    " and " + std::to_string(top.size()) + " points");
    CheckAtLeast(static_cast<int>(bottom.size()), 3, "outline points");
    // Swapped heights would turn the faces inward; the negated form refuses NaN too.
    if (!(topY > bottomY))
        throw std::invalid_argument("a loft's top must be above its bottom");
    Mesh mesh;
    FaceWriter faces(mesh);
    const std::size_t n = bottom.size();
    // The second coordinate of an outline point is z, not height.
    auto at = [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); };
    for (std::size_t i = 0; i < n; ++i)
    {
        // Wraps at the end, so the last point joins back to the first.
        const std::size_t j = (i + 1) % n;
        const glm::vec3 b0 = at(bottom[i], bottomY);
        const glm::vec3 b1 = at(bottom[j], bottomY);
        const glm::vec3 t0 = at(top[i], topY);
        const glm::vec3 t1 = at(top[j], topY);
        // A side that narrows to a point at one end (a cone's tip, a shared corner) is a triangle.
        if (glm::length(t1 - t0) < 1e-6f)
            faces.Triangle(b0, b1, t0);
        else if (glm::length(b1 - b0) < 1e-6f)
            faces.Triangle(b0, t1, t0);
        else
            faces.Quad(b0, b1, t1, t0);
    }
    // Each cap is a fan from point 0 with n - 2 triangles, 7 for the nine points of Hull. This
    // covers the outline correctly only because it is convex.
    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        faces.Triangle(at(top[0], topY), at(top[i], topY), at(top[i + 1], topY));
        faces.Triangle(at(bottom[0], bottomY), at(bottom[i + 1], bottomY), at(bottom[i], bottomY));
    }
    return mesh;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& localTransform, std::optional<glm::vec4> color)
{
    // Checked before anything is appended, so a refused part leaves the builder's mesh as it was.
    if (const std::string problem = part.Problem(); !problem.empty())
        throw std::invalid_argument("cannot add a broken mesh part: " + problem);
    // Part indices count from 0 and must be shifted past what is already there: after one Box,
    // with its 24 vertices, index 0 becomes 24.
    const auto offset = static_cast<std::uint32_t>(_mesh.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0), as the slope gets flatter; translation plays
    // no part.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(localTransform)));
    for (std::size_t i = 0; i < part.positions.size(); ++i)
    {
        _mesh.positions.push_back(glm::vec3(localTransform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = normalMatrix * part.normals[i];
        const float length = glm::length(n);
        // The test is false for a zero or NaN length, and the part's own normal is then kept
        // untransformed.
        _mesh.normals.push_back(length > 0.0f ? n / length : part.normals[i]);
        _mesh.colors.push_back(color.value_or(part.colors[i]));
    }
    // A scale of (-1, 1, 1) has determinant -1 and reverses the winding, so b and c are swapped
    // below. Two negative axes amount to a half turn, with determinant 1, and need no swap.
    const bool mirrored = glm::determinant(glm::mat3(localTransform)) < 0.0f;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty index list
    // from wrapping around.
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
