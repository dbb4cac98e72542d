/*
 * Bakes small navigation meshes from hand-written quads and obstacle outlines, then checks path
 * queries, triangulation, the byte and text forms of a bake, and the refusal of bad input. The
 * fixture tests share one mesh, built on first use and only read afterwards, so they can run in
 * any order. The bake tests make their own small geometry and take it through bytes and text to a
 * working mesh. Expected figures come straight from the coordinates, so moving an obstacle means
 * working out the bounds again.
 */
#include "engine/nav/NavMesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace sf
{
namespace
{

// half is half the side, so Square(centre, 4) covers 8 x 8 = 64 units. The corners run in the same
// turning order as the wall's.
NavObstacle Square(const glm::vec3& centre, float half)
{
    return NavObstacle{{centre + glm::vec3(-half, 0, -half), centre + glm::vec3(-half, 0, half),
                        centre + glm::vec3(half, 0, half), centre + glm::vec3(half, 0, -half)},
                       -5.0f,
                       10.0f};
}

// An 80 x 80 sea with a wall of land across the middle, open at its east end, and a closed lagoon ring
// in the south-west whose inside cannot be reached.
class NavMeshTest : public ::testing::Test
{
protected:
    static NavGeometry Geometry()
    {
        NavGeometry geometry;
        geometry.AddQuad({0, 0, 0}, 80, 80);
        // The wall touches the west edge at x = -40, so the only way between the two halves is the
        // gap from x = 20 to x = 40.
        geometry.obstacles.push_back({{{-40, 0, -2}, {-40, 0, 2}, {20, 0, 2}, {20, 0, -2}}, -5.0f, 10.0f}); // the wall
        geometry.obstacles.push_back(Square({0, 0, 25}, 4)); // an island in the north
        // The lagoon: four bars around (-25, -25).
        geometry.obstacles.push_back({{{-33, 0, -33}, {-33, 0, -31}, {-17, 0, -31}, {-17, 0, -33}}, -5, 10});
        // The bars overlap at all four corners, so the ring has no gap. It leaves a 12 x 12 pool,
        // from -31 to -19 on both axes, with water inside but no way in.
        geometry.obstacles.push_back({{{-33, 0, -19}, {-33, 0, -17}, {-17, 0, -17}, {-17, 0, -19}}, -5, 10});
        geometry.obstacles.push_back({{{-33, 0, -33}, {-33, 0, -17}, {-31, 0, -17}, {-31, 0, -33}}, -5, 10});
        geometry.obstacles.push_back({{{-19, 0, -33}, {-19, 0, -17}, {-17, 0, -17}, {-17, 0, -33}}, -5, 10});
        return geometry;
    }
    static const NavMesh& Mesh()
    {
        // Built once on the first call and shared by the fixture's tests, which saves a bake per
        // test. It is const because a change made by one test would reach the others.
        static const NavMesh mesh = NavMesh::Build(Geometry(), NavBuildSettings{});
        return mesh;
    }
    static float Length(const NavPath& path)
    {
        float length = 0.0f;
        // Starting at 1 pairs each corner with the one before it, so a path of no corners or one
        // corner has length 0.
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        return length;
    }
};

TEST_F(NavMeshTest, PathAroundTheWallIsCompleteAndTurnsAtItsEnd)
{
    const glm::vec3 start{-20, 0, -10};
    const glm::vec3 end{-20, 0, 10};
    const NavPath path = Mesh().CalculatePath(start, end);
    ASSERT_EQ(path.status, eNavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "the wall forces at least one turn";
    EXPECT_NEAR(glm::distance(path.corners.front(), start), 0.0f, 0.5f);
    // Even a path that hugs the wall's end runs about 40.8 + 4 + 40.8 = 85.6 units, so the limit
    // of 80 holds with little to spare.
    EXPECT_NEAR(glm::distance(path.corners.back(), end), 0.0f, 0.5f);
    // The way round the east end is far longer than the 20 units straight across.
    EXPECT_GT(Length(path), 2.0f * (20.0f + 20.0f));
    // The agent's margin keeps corners off the wall's end at x = 20, which is why a strict
    // comparison works here.
    bool passesEastOfWall = false;
    for (const glm::vec3& corner : path.corners)
        passesEastOfWall |= corner.x > 20.0f;
    EXPECT_TRUE(passesEastOfWall);
}

TEST_F(NavMeshTest, QueriesAreClassified)
{
    struct Case
    {
        const char* what;
        glm::vec3 start;
        glm::vec3 end;
        eNavPathStatus expected;
    };
    // Partial is for an end that lies near the sea but can't be reached: the path still leads
    // toward it. Invalid is for a start or an end too far away to be placed on the mesh, and each
    // of the two gets its own row.
    const Case cases[] = {
        {"open water", {30, 0, -30}, {30, 0, 30}, eNavPathStatus::Complete},
        {"end on an island", {10, 0, 25}, {0, 0, 25}, eNavPathStatus::Partial},
        {"end inside the closed lagoon", {0, 0, -25}, {-25, 0, -25}, eNavPathStatus::Partial},
        {"end far outside the sea", {0, 0, 10}, {500, 0, 500}, eNavPathStatus::Invalid},
        {"start far outside the sea", {-500, 0, 0}, {0, 0, 10}, eNavPathStatus::Invalid},
    };
    for (const Case& c : cases)
    {
        const NavPath path = Mesh().CalculatePath(c.start, c.end);
        EXPECT_EQ(path.status, c.expected) << c.what << ": " << ToText(path.status);
        if (c.expected == eNavPathStatus::Partial)
        {
            // An assertion, because back() on an empty vector is undefined.
            ASSERT_FALSE(path.corners.empty()) << c.what;
            // The path must stop at the near shore and not claim the goal. The island's centre is
            // 4 units from its shore and the lagoon's centre is 8 from the outer edge of its ring,
            // so 1 unit is a loose limit.
            EXPECT_GT(glm::distance(path.corners.back(), c.end), 1.0f) << c.what;
        }
        if (c.expected == eNavPathStatus::Invalid)
        {
            EXPECT_TRUE(path.corners.empty()) << c.what;
        }
    }
}

TEST_F(NavMeshTest, TriangulationCoversTheSeaButNotTheLand)
{
    const NavTriangulation triangulation = Mesh().CalculateTriangulation();
    ASSERT_GT(triangulation.triangleCount(), 0u);
    double area = 0.0;
    for (std::size_t t = 0; t < triangulation.triangleCount(); ++t)
    {
        const glm::vec3 a = triangulation.vertices[static_cast<std::size_t>(triangulation.indices[t * 3])];
        const glm::vec3 b = triangulation.vertices[static_cast<std::size_t>(triangulation.indices[t * 3 + 1])];
        const glm::vec3 c = triangulation.vertices[static_cast<std::size_t>(triangulation.indices[t * 3 + 2])];
        // Half the cross product of two edges on the xz plane. The absolute value makes the
        // winding irrelevant, and height is ignored: legs of 2 and 3 at a right angle give 3.
        area += 0.5 * std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
        const glm::vec3 centre = (a + b + c) / 3.0f;
        // The test needs no western limit, since the wall reaches the edge of the sea on that
        // side.
        EXPECT_FALSE(std::abs(centre.z) < 2.0f && centre.x < 20.0f) << "a triangle lies on the wall";
    }
    // 6400 of sea less about 240 of wall and 64 of island, less the agent's margin round every shore.
    EXPECT_LT(area, 6400.0 - 240.0 - 64.0);
    // The upper limit of 6096 leaves out the lagoon's bars, which take another 16 x 16 - 12 x 12 =
    // 112. This lower limit catches a bake that loses a large part of the sea.
    EXPECT_GT(area, 4000.0);
}

TEST(NavMeshBake, SameGeometryGivesSameBytesAndTheBytesRoundTripAsText)
{
    NavGeometry geometry;
    geometry.AddQuad({0, 0, 0}, 30, 30);
    geometry.obstacles.push_back(Square({0, 0, 0}, 3));
    const auto first = NavMesh::Bake(geometry, {});
    // Two separate bakes must agree byte for byte, so nothing that varies between runs of the bake
    // may get into the data.
    EXPECT_EQ(first, NavMesh::Bake(geometry, {}));
    const std::string text = EncodeNavMeshData(first);
    EXPECT_EQ(DecodeNavMeshData(text), first);
    const NavMesh mesh = NavMesh::FromData(DecodeNavMeshData(text));
    EXPECT_GT(mesh.polygonCount(), 0);
    // The straight line between these points crosses the square in the middle, so a complete path
    // has to go round it.
    EXPECT_EQ(mesh.CalculatePath({-10, 0, -10}, {10, 0, 10}).status, eNavPathStatus::Complete);
}

TEST(NavMeshBake, BadInputIsRefusedWithAReason)
{
    EXPECT_THROW(NavMesh::Bake(NavGeometry{}, {}), std::runtime_error);
    NavGeometry covered;
    covered.AddQuad({0, 0, 0}, 10, 10);
    // A 40 x 40 block over a 10 x 10 sea leaves nothing to walk on. That must be an error and not
    // an empty mesh.
    covered.obstacles.push_back(Square({0, 0, 0}, 20));
    EXPECT_THROW(NavMesh::Bake(covered, {}), std::runtime_error);
    EXPECT_THROW(NavMesh::FromData({1, 2, 3, 4}), std::runtime_error);
    // The three texts are malformed in different ways: a length of three, a '!' among the letters,
    // and a '=' before the end.
    EXPECT_THROW(DecodeNavMeshData("abc"), std::runtime_error);
    EXPECT_THROW(DecodeNavMeshData("ab!d"), std::runtime_error);
    EXPECT_THROW(DecodeNavMeshData("a=bc"), std::runtime_error);
}

TEST(NavMeshBake, AnEmptyMeshAnswersNothing)
{
    // A default-constructed mesh has had no bake loaded. Queries on it must return their empty
    // answers without throwing.
    const NavMesh mesh;
    EXPECT_EQ(mesh.CalculatePath({0, 0, 0}, {1, 0, 1}).status, eNavPathStatus::Invalid);
    EXPECT_EQ(mesh.CalculateTriangulation().triangleCount(), 0u);
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, {5, 5, 5}).has_value());
}

} // namespace
} // namespace sf
