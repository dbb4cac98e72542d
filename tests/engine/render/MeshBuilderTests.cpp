/*
 * Checks the geometry MeshBuilder produces, both directly and through the named shapes of
 * PrimitiveMeshes. Table-driven tests run over the primitives for size, triangle count, winding
 * and normals, and a second suite repeats the run over the closed ones to look for holes. Later
 * tests cover explicit sizes, refused arguments, and the joining of transformed parts into one
 * mesh. ExpectFacesOutward is shared by both halves and suits only shapes whose every face looks
 * away from one inner point.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/PrimitiveMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

namespace sf
{
namespace
{

using Vertex = std::tuple<long, long, long>;

// Vertices that share a position are one corner of the surface, whatever their normals.
Vertex Weld(const glm::vec3& p)
{
    // Rounds to steps of a ten-thousandth, so 0.5 becomes 5000. Whole numbers can be map keys, and
    // corners computed along different paths still match despite small float differences.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every face's winding and normals point away from `centre`.
void ExpectFacesOutward(const Mesh& mesh, const glm::vec3& centre, const std::string& label)
{
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t)
    {
        const glm::vec3& a = mesh.positions[mesh.indices[3 * t]];
        const glm::vec3& b = mesh.positions[mesh.indices[3 * t + 1]];
        const glm::vec3& c = mesh.positions[mesh.indices[3 * t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, and
        // its length grows with the area. A triangle of no area gives zero and fails the strict
        // check below.
        const glm::vec3 winding = glm::cross(b - a, c - a);
        const glm::vec3 outward = (a + b + c) / 3.0f - centre;
        ASSERT_GT(glm::dot(winding, outward), 0.0f) << label << " triangle " << t << " is wound inward";
        for (int corner = 0; corner < 3; ++corner)
        {
            const glm::vec3& n = mesh.normals[mesh.indices[3 * t + corner]];
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << label;
            // A normal need only lie within 90 degrees of the face's direction, so the smooth
            // normals of a sphere pass as well as flat ones.
            ASSERT_GT(glm::dot(n, winding), 0.0f) << label << " triangle " << t << ": normal against the winding";
        }
    }
}

struct PrimitiveCase
{
    const char* name;
    std::size_t triangles;
    bool closed;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// in place of its raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase>
{
};
// A suite is instantiated by its class, so a class of its own lets the hole test run on a shorter
// list of the same cases.
class ClosedPrimitiveTest : public PrimitiveTest
{
};

// A cap fanned from n points has n - 2 triangles: the hull's 9 points give 7 per cap, so 18 + 14 =
// 32 in all. The closed suite takes every entry but the final one, so a new closed shape must go
// before the plane.
const PrimitiveCase kPrimitives[] = {
    {"Box", 12, true},                     // 6 quads
    {"Sphere", 12 * 2 + 12 * 6 * 2, true}, // 2 polar caps of 12, 6 bands of 12 quads
    {"Cylinder", 12 * 2 + 12 * 2, true},   // 12 side quads, 2 caps of 12
    {"Cone", 12 * 2, true},                // 12 sides, a cap of 12
    {"Wedge", 3 * 2 + 2, true},            // 3 side quads, 2 triangular caps
    {"Hull", 9 * 2 + 7 * 2, true},         // 9 side quads, 2 caps fanned from 9 points
    {"Frustum", 12 * 2 + 10 * 2, true},    // 12 side quads, 2 caps fanned from 12 points
    {"Plane", 2, false},                   // last: the only open one
};

TEST_P(PrimitiveTest, IsSoundFitsTheUnitCubeAndFacesOut)
{
    const PrimitiveCase& c = GetParam();
    const auto mesh = PrimitiveMeshes::Find(c.name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Problem(), "");
    EXPECT_EQ(mesh->triangleCount(), c.triangles);
    EXPECT_EQ(mesh->indices.size(), c.triangles * 3);

    glm::vec3 low(1e9f), high(-1e9f);
    for (const glm::vec3& p : mesh->positions)
    {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const float halfHeight = c.closed ? 0.5f : 0.0f; // the plane is flat
    EXPECT_NEAR(high.y, halfHeight, 1e-5f) << c.name;
    EXPECT_NEAR(low.y, -halfHeight, 1e-5f) << c.name;
    // Height must match exactly, but x and z are only kept within bounds, since a shape need not
    // reach the cube's sides.
    EXPECT_LE(glm::max(high.x, high.z), 0.5f + 1e-5f) << c.name;
    EXPECT_GE(glm::min(low.x, low.z), -0.5f - 1e-5f) << c.name;

    // An open plane has no inside to face away from, so its normals are compared with straight up.
    if (c.closed)
        ExpectFacesOutward(*mesh, glm::vec3(0.0f), c.name);
    else
        for (const glm::vec3& n : mesh->normals)
            EXPECT_EQ(n, glm::vec3(0, 1, 0)) << c.name;
}

// A closed surface with consistent winding uses each edge once in each direction: no holes, no flipped face.
TEST_P(ClosedPrimitiveTest, HasNoHolesOrFlippedFaces)
{
    const PrimitiveCase& c = GetParam();
    const auto mesh = PrimitiveMeshes::Find(c.name);
    std::map<std::pair<Vertex, Vertex>, int> directedEdges;
    for (std::size_t t = 0; t < mesh->triangleCount(); ++t)
        for (int e = 0; e < 3; ++e)
        {
            // Edges are compared by position, not index. A hard edge has separate vertices for
            // each face's normal, and by index alone its two sides would look unconnected. For the
            // box, 12 triangles give 36 directed edges, which pair up into 18.
            const Vertex from = Weld(mesh->positions[mesh->indices[3 * t + e]]);
            const Vertex to = Weld(mesh->positions[mesh->indices[3 * t + (e + 1) % 3]]);
            ++directedEdges[{from, to}];
        }
    for (const auto& [edge, count] : directedEdges)
    {
        EXPECT_EQ(count, 1) << c.name << ": an edge is used twice the same way";
        EXPECT_EQ(directedEdges.count({edge.second, edge.first}), 1u) << c.name << ": an edge borders a hole";
    }
}

// The result becomes the end of the test's name, so each case name must be unique and made only of
// letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<PrimitiveCase>& info)
{
    return info.param.name;
}
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(kPrimitives), CaseName);
// All but the plane are closed.
INSTANTIATE_TEST_SUITE_P(Primitives, ClosedPrimitiveTest,
                         ::testing::ValuesIn(kPrimitives, kPrimitives + std::size(kPrimitives) - 1), CaseName);

TEST(PrimitiveMeshesTest, NamesAreExactAndTheMeshesShared)
{
    for (std::string_view name : PrimitiveMeshes::names())
        EXPECT_EQ(PrimitiveMeshes::Find(name), PrimitiveMeshes::Find(name)) << "built once: " << name;
    EXPECT_EQ(PrimitiveMeshes::Find("box"), nullptr);
    EXPECT_EQ(PrimitiveMeshes::Find(""), nullptr);
    EXPECT_EQ(PrimitiveMeshes::Find("Capsule"), nullptr);
}

TEST(MeshBuilderTest, SizesAndSegmentCountsShapeTheMesh)
{
    const Mesh box = MeshBuilder::Box({2, 4, 6});
    for (const glm::vec3& p : box.positions)
        EXPECT_EQ(glm::abs(p), glm::vec3(1, 2, 3));
    // Five sides and a cap of five make 10. The sphere below has three segments and two rings, so
    // two caps of 3 and no bands between them.
    EXPECT_EQ(MeshBuilder::Cone(1, 1, 5).triangleCount(), 10u);
    EXPECT_EQ(MeshBuilder::Sphere(1, 3, 2).triangleCount(), 6u) << "two rings: only the polar caps";
    ExpectFacesOutward(MeshBuilder::Sphere(1, 3, 2), glm::vec3(0.0f), "coarsest sphere");
}

TEST(MeshBuilderTest, RefusesShapesThatCannotBeBuilt)
{
    // Each entry makes one call that must throw. NAN deserves its own row because every ordered
    // comparison with it is false, so a plain "is it 0 or less" test would let it through.
    const std::function<void()> cases[] = {
        [] {
            MeshBuilder::Box({1, 0, 1});
        },
        [] { MeshBuilder::Sphere(-1); },
        [] { MeshBuilder::Sphere(1, 2); },
        [] { MeshBuilder::Sphere(1, 8, 1); },
        [] { MeshBuilder::Cylinder(1, 0); },
        [] { MeshBuilder::Cone(NAN, 1); },
        [] {
            MeshBuilder::Plane({1, -1});
        },
        [] { MeshBuilder::Frustum(1, -0.5f); },
        []
        {
            // The outlines have three and four points, so their corners cannot be joined one to
            // one.
            const glm::vec2 triangle[] = {{0, 1}, {1, 0}, {-1, 0}};
            const glm::vec2 square[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            MeshBuilder::Loft(triangle, 0, square, 1);
        },
        []
        {
            // The outlines match here, but both sit at 1, leaving no distance between them.
            const glm::vec2 triangle[] = {{0, 1}, {1, 0}, {-1, 0}};
            MeshBuilder::Loft(triangle, 1, triangle, 1);
        },
    };
    for (const auto& build : cases)
        EXPECT_THROW(build(), std::invalid_argument);
}

TEST(MeshBuilderTest, CombinedPartsArePlacedColouredAndIndexedPastEachOther)
{
    const glm::vec4 red{1, 0, 0, 1};
    const Mesh box = MeshBuilder::Box();
    const Mesh cone = MeshBuilder::Cone();
    MeshBuilder builder;
    // Matrices apply from right to left, so the cone is doubled first and then raised by 2: a
    // point at y = 0.5 goes to 1 and then to 3.
    builder.Add(box, glm::translate(glm::mat4(1.0f), {0, 0, 3}))
        .Add(cone, glm::translate(glm::mat4(1.0f), {0, 2, 0}) * glm::scale(glm::mat4(1.0f), {2, 2, 2}), red);
    const Mesh ship = std::move(builder).Build();

    EXPECT_EQ(ship.Problem(), "");
    ASSERT_EQ(ship.vertexCount(), box.vertexCount() + cone.vertexCount());
    ASSERT_EQ(ship.indices.size(), box.indices.size() + cone.indices.size());
    for (std::size_t i = 0; i < box.indices.size(); ++i)
        EXPECT_EQ(ship.indices[i], box.indices[i]);
    // The cone's indices must move up by the number of vertices before it, so its index 0 becomes
    // the box's vertex count. Left as they were, they would draw the box's corners again.
    for (std::size_t i = 0; i < cone.indices.size(); ++i)
        EXPECT_EQ(ship.indices[box.indices.size() + i], cone.indices[i] + box.vertexCount());

    EXPECT_EQ(ship.positions[0], box.positions[0] + glm::vec3(0, 0, 3));
    EXPECT_EQ(ship.colors[0], glm::vec4(1.0f)) << "a part without a colour keeps its own";
    const std::size_t coneStart = box.vertexCount();
    EXPECT_EQ(ship.positions[coneStart], cone.positions[0] * 2.0f + glm::vec3(0, 2, 0));
    EXPECT_EQ(ship.colors[coneStart], red);
}

TEST(MeshBuilderTest, MirroredAndSquashedPartsStillFaceOut)
{
    // The first and third transforms have a negative determinant, which turns the winding inside
    // out unless the builder reverses it. None of them moves the sphere, so the origin stays a
    // valid centre for the check.
    const glm::mat4 transforms[] = {
        glm::scale(glm::mat4(1.0f), {-1, 1, 1}),    // mirrored
        glm::scale(glm::mat4(1.0f), {4, 0.25f, 1}), // squashed: normals need the inverse transpose
        glm::rotate(glm::mat4(1.0f), 1.0f, glm::vec3(1, 2, 3)) * glm::scale(glm::mat4(1.0f), {1, -2, 1}),
    };
    for (const glm::mat4& transform : transforms)
    {
        MeshBuilder builder;
        builder.Add(MeshBuilder::Sphere(), transform);
        ExpectFacesOutward(builder.mesh(), glm::vec3(0.0f), "transformed sphere");
    }
}

TEST(MeshBuilderTest, RefusesABrokenPart)
{
    Mesh broken = MeshBuilder::Box();
    // An index far beyond the box's vertices makes the part invalid. Add has to find this before
    // it appends anything, or the builder would keep half a part.
    broken.indices.back() = 9999;
    EXPECT_NE(broken.Problem(), "");
    MeshBuilder builder;
    EXPECT_THROW(builder.Add(broken), std::invalid_argument);
    EXPECT_TRUE(builder.mesh().empty()) << "nothing half-added";
}

} // namespace
} // namespace sf
