/*
 * Checks the geometry of plotted paths, the follower that steers along them, the world object that
 * supplies their points and the random points drawn from a navigation mesh. Follower tests hand a
 * position to Step, read the steering point back and move a pretend ship towards it, so no world
 * tick is involved. The random point generator is used through static calls and keeps its mesh
 * between them, so each of its tests sets it up first and the fixture clears it afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldPath.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"
#include "tests/game/LogCapture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace sf
{
namespace
{

std::shared_ptr<PlottedPathInfo> Square(eLoopType loop)
{
    // The corners run round a square of side 10 in the XZ plane, so the closing edge, from the
    // last point to the first, lies on x = 0.
    return std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
                                             loop);
}

TEST(PlottedPathInfoTest, SegmentsAndTheClosingSegmentOfALoop)
{
    // Four points give four segments when the path closes and three when it does not; PingPong
    // counts as open.
    EXPECT_EQ(Square(eLoopType::Loop)->segmentCount(), 4);
    EXPECT_EQ(Square(eLoopType::None)->segmentCount(), 3);
    EXPECT_EQ(Square(eLoopType::PingPong)->segmentCount(), 3);
    // (-1, 0, 5) is nearest the segment from the last point back to the first, which only a Loop has.
    const glm::vec3 onLoop = Square(eLoopType::Loop)->GetClosetPositionOnPath({-1, 0, 5});
    EXPECT_NEAR(glm::distance(onLoop, glm::vec3(0, 0, 5)), 0.0f, 1e-5f);
    // Starting at -1 makes an output that was not written show up in the checks below.
    int a = -1;
    int b = -1;
    Square(eLoopType::Loop)->GetClosetSegmentOnPath({-1, 0, 5}, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    const glm::vec3 onOpen = Square(eLoopType::None)->GetClosetPositionOnPath({-1, 0, 5});
    // Without the closing edge the nearest spots are the corners (0, 0, 0) and (0, 0, 10), each 5
    // away from (0, 0, 5).
    EXPECT_GT(glm::distance(onOpen, glm::vec3(0, 0, 5)), 1.0f);
    EXPECT_FALSE(PlottedPathInfo({{1, 0, 1}}, eLoopType::None).IsPathValid());
}

TEST(PlottedPathInfoTest, NextPointIndexByLoopType)
{
    struct Case
    {
        eLoopType loop;
        int index;
        // The direction goes in as 1 or -1 and may come back changed: on a PingPong path, index 2
        // with direction 1 gives next 1 and direction -1. An open path at its end returns false
        // and reports the index it was given.
        int direction;
        bool has;
        int next;
        int directionAfter;
    };
    // Three points: 0, 1, 2.
    const Case cases[] = {
        {eLoopType::None, 1, 1, true, 2, 1},      {eLoopType::None, 2, 1, false, 2, 1},
        {eLoopType::None, 0, -1, false, 0, -1},   {eLoopType::Loop, 2, 1, true, 0, 1},
        {eLoopType::Loop, 0, -1, true, 2, -1},    {eLoopType::PingPong, 2, 1, true, 1, -1},
        {eLoopType::PingPong, 0, -1, true, 1, 1}, {eLoopType::PingPong, 1, -1, true, 0, -1},
    };
    for (const Case& c : cases)
    {
        const PlottedPathInfo path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, c.loop);
        // -7 is no index of the path, so a call that left the output alone would be noticed.
        int next = -7;
        int direction = c.direction;
        EXPECT_EQ(path.GetNextPointIndex(c.index, next, direction), c.has) << ToText(c.loop) << " " << c.index;
        EXPECT_EQ(next, c.next) << ToText(c.loop) << " " << c.index;
        EXPECT_EQ(direction, c.directionAfter) << ToText(c.loop) << " " << c.index;
    }
    // On a loop an index below zero wraps round: -1 is the last point, at x = 2.
    EXPECT_EQ(PlottedPathInfo({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, eLoopType::Loop).GetPointPosition(-1).x, 2.0f);
}

class FollowerTest : public ::testing::Test
{
protected:
    // The body runs after the members declared below are initialised, so the world already exists
    // here.
    FollowerTest() { follower = world.CreateObject("Ship")->AddComponent<WorldUnitAIFollowPath>(); }
    World world;
    WorldUnitAIFollowPath* follower = nullptr;
};

TEST_F(FollowerTest, APathWithNowhereToGoIsRefusedAndAWalkOverRepeatedPointsEnds)
{
    // All points coincide, so these paths have no length: a walk along them would cover no
    // distance however often it went round.
    auto zeroLoop = std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>(4, glm::vec3(3, 0, 3)), eLoopType::Loop);
    auto zeroPingPong =
        std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>(3, glm::vec3(3, 0, 3)), eLoopType::PingPong);
    EXPECT_FALSE(follower->SetTargetPath(zeroLoop));
    EXPECT_FALSE(follower->SetTargetPath(zeroPingPong));
    EXPECT_FALSE(follower->SetTargetPath(std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>{}, eLoopType::None)));
    EXPECT_EQ(follower->targetPath(), nullptr);
    // Repeated points inside a looping path of some length: the walk must still end.
    auto stutter = std::make_shared<PlottedPathInfo>(
        std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.001f, 0, 0}}, eLoopType::Loop);
    ASSERT_TRUE(follower->SetTargetPath(stutter));
    follower->Step({0, 0, 0});
    EXPECT_EQ(follower->forwardDrive(), 1.0f);
}

TEST_F(FollowerTest, APingPongPatrolGoesBackAndForthAndAnOpenPathEndsOnItsLastPoint)
{
    auto line = [](eLoopType loop) {
        return std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>{{0, 0, 0}, {20, 0, 0}, {40, 0, 0}}, loop);
    };
    // The "ship" moves to its steering point a little every step.
    auto sail = [&](glm::vec3 ship, int steps, float& minX, float& maxX, int& turns)
    {
        int lastDirection = follower->currentPathDirection();
        for (int i = 0; i < steps; ++i)
        {
            follower->Step(ship);
            const glm::vec3 to = follower->currentPathTargetPosition() - ship;
            // Moves at most 1 unit and lands on the point when it is nearer than that, which also
            // avoids normalising a zero vector.
            ship += glm::length(to) > 1.0f ? glm::normalize(to) : to;
            minX = std::min(minX, ship.x);
            maxX = std::max(maxX, ship.x);
            turns += follower->currentPathDirection() != lastDirection;
            lastDirection = follower->currentPathDirection();
        }
        return ship;
    };
    float minX = 1e9f;
    float maxX = -1e9f;
    int turns = 0;
    ASSERT_TRUE(follower->SetTargetPath(line(eLoopType::PingPong)));
    // Turning near x = 35 and x = 5, the ship needs about 35 steps to the first turn and 30 to
    // each later one, so 200 steps leave room for more than three.
    sail({0, 0, 0}, 200, minX, maxX, turns);
    // It turns as its look-ahead (5) passes an end.
    EXPECT_GT(maxX, 34.0f);
    EXPECT_LT(minX, 6.0f);
    EXPECT_GE(turns, 3) << "a ping-pong patrol keeps turning at both ends";
    EXPECT_FALSE(follower->IsTargetingEndOfPath());

    ASSERT_TRUE(follower->SetTargetPath(line(eLoopType::None)));
    // 80 steps are twice what the 40 units need, so the ship has long arrived when the end is
    // checked.
    const glm::vec3 end = sail({0, 0, 0}, 80, minX, maxX, turns);
    EXPECT_TRUE(follower->IsTargetingEndOfPath());
    EXPECT_LT(glm::distance(end, glm::vec3(40, 0, 0)), 1.01f);
    EXPECT_EQ(follower->forwardDrive(), 1.0f) << "at the end the ship keeps driving round its last point";
}

TEST_F(FollowerTest, AShipFarFromItsPathSailsBackAlongAPlottedReturnPath)
{
    NavGeometry geometry;
    geometry.AddQuad({0, 0, 0}, 100, 100);
    NavMesh mesh = NavMesh::Build(geometry, {});
    // The world is given a pointer to a local mesh and outlives it, so the service is taken back
    // at the end of the test.
    world.SetService<NavMesh>(&mesh);
    auto patrol =
        std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>{{-20, 0, 0}, {20, 0, 0}}, eLoopType::PingPong);
    // SetTargetPath measures from the object's transform, so the position has to be set first. The
    // nearest patrol point is (0, 0, 0).
    follower->transform().SetPosition({0, 0, 30}); // 30 from the path, more than 2 x 5
    ASSERT_TRUE(follower->SetTargetPath(patrol, 1.5f));
    // Kept so that later checks can tell whether the follower still holds this same path object.
    const auto returnPath = follower->returnPath();
    ASSERT_NE(returnPath, nullptr);
    EXPECT_EQ(follower->currentPath(), returnPath);
    EXPECT_EQ(follower->speedMultiplier(), 1.5f);
    EXPECT_NEAR(glm::distance(returnPath->points().back(), glm::vec3(0, 0, 0)), 0.0f, 0.6f);

    // Sail along the steering point: back on the patrol within 2 x 5 of its nearest point.
    glm::vec3 ship(0, 0, 30);
    // Stops as soon as the follower switches back to the patrol. 200 steps of 0.5 allow 100 units
    // for a way of about 30, so running out means that it never switched.
    for (int i = 0; i < 200 && follower->currentPath() != patrol; ++i)
    {
        follower->Step(ship);
        const glm::vec3 to = follower->currentPathTargetPosition() - ship;
        ship += glm::length(to) > 0.5f ? glm::normalize(to) * 0.5f : to;
    }
    ASSERT_EQ(follower->currentPath(), patrol);
    // The extra 0.5 is one step: the ship moves once more after the Step that switched paths.
    EXPECT_LE(glm::distance(ship, glm::vec3(0, 0, 0)), 10.0f + 0.5f);
    EXPECT_LT(std::abs(ship.x), 1.0f) << "it came back along the return path, straight to the nearest point";

    // Pushed off again, elsewhere: the stored return path is used again until a new path is handed over.
    follower->Step({15, 0, -25});
    EXPECT_EQ(follower->currentPath(), returnPath);
    // Step was given the ship's position as an argument and SetTargetPath reads the transform, so
    // the transform is moved too before a new return path is plotted.
    follower->transform().SetPosition({15, 0, -25});
    ASSERT_TRUE(follower->SetTargetPath(patrol));
    EXPECT_NE(follower->returnPath(), returnPath);
    world.SetService<NavMesh>(nullptr);
}

TEST(WorldPathTest, PointsBecomeWorldPositionsAndTheObjectMovesToTheOrigin)
{
    World world;
    GameObject* object = world.CreateObject("Path");
    object->transform().SetPosition({5, 0, 5});
    WorldPath* path = nullptr;
    {
        World::ActivationBatch batch(world);
        path = object->AddComponent<WorldPath>();
        path->GeneratePathShape(); // 8 points at radius 10 round the object
    }
    ASSERT_TRUE(path->IsPathValid());
    EXPECT_EQ(path->path()->loopType(), eLoopType::Loop);
    // Eight points are 45 degrees apart and start on +z: point 0 is (5, 0, 5 + 10), and point 2, a
    // quarter turn on, is (5 + 10, 0, 5).
    EXPECT_NEAR(glm::distance(path->path()->points()[0], glm::vec3(5, 0, 15)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(path->path()->points()[2], glm::vec3(15, 0, 5)), 0.0f, 1e-4f);
    EXPECT_EQ(object->transform().position(), glm::vec3(0.0f));
    // (5, 0, 30) lies straight out beyond point 0, so that corner is the nearest spot.
    EXPECT_NEAR(glm::distance(path->GetClosestPositionOnPath({5, 0, 30}), glm::vec3(5, 0, 15)), 0.0f, 1e-4f);
}

class RandomPointTest : public ::testing::Test
{
protected:
    void TearDown() override { NavMeshRandomPointGenerator::Clear(); }
    // A fixed seed makes the draws repeat from run to run.
    std::mt19937 random{7};
};

TEST_F(RandomPointTest, PointsStayInsideTheirTriangleAndBigTrianglesWinMoreOften)
{
    // A 1 x 1 triangle and a 3 x 3 one (nine times the area), side by side.
    NavTriangulation t;
    t.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {10, 0, 0}, {10, 0, 3}, {13, 0, 0}};
    t.indices = {0, 1, 2, 3, 4, 5};
    NavMeshRandomPointGenerator::SetUp(t);
    EXPECT_NEAR(NavMeshRandomPointGenerator::totalArea(), 0.5 + 4.5, 1e-6);
    int big = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
    {
        const auto p = NavMeshRandomPointGenerator::GetRandomPointOnNavMesh(random);
        ASSERT_TRUE(p.has_value());
        const bool inSmall = p->x >= 0 && p->z >= 0 && p->x + p->z <= 1.0f + 1e-5f;
        // The big triangle starts at x = 10, so x is shifted back before the same sloping-edge
        // test.
        const bool inBig = p->x >= 10 && p->z >= 0 && (p->x - 10) + p->z <= 3.0f + 1e-5f;
        ASSERT_TRUE(inSmall || inBig) << p->x << ", " << p->z;
        big += inBig;
    }
    // 4.5 of the total area of 5 is 0.9. Over 4000 draws the standard deviation is about 0.005, so
    // 0.03 is a wide margin.
    EXPECT_NEAR(static_cast<double>(big) / draws, 0.9, 0.03);
}

TEST_F(RandomPointTest, ASliverCountsAsNoAreaAndAnEmptyMeshGivesNoPoint)
{
    NavTriangulation sliver;
    // Three points on one line: Heron's radicand can round below zero.
    sliver.vertices = {{0, 0, 0}, {1e-3f, 0, 1e-3f}, {3.3f, 0, 3.3f}, {0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
    sliver.indices = {0, 1, 2, 3, 4, 5};
    NavMeshRandomPointGenerator::SetUp(sliver);
    EXPECT_EQ(NavMeshRandomPointGenerator::GetTriangleArea(0), 0.0);
    // The square root of a negative radicand would be NaN, and a single NaN would spoil the whole
    // sum.
    EXPECT_FALSE(std::isnan(NavMeshRandomPointGenerator::totalArea()));
    // Triangle 1 holds all the area, so every draw must pick it.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(NavMeshRandomPointGenerator::GetRandomTriangleOnNavMesh(random), std::optional<std::size_t>(1));

    // Opened before the empty SetUp, so a warning from that call would be counted as well.
    LogCapture capture;
    NavMeshRandomPointGenerator::SetUp({});
    EXPECT_FALSE(NavMeshRandomPointGenerator::GetRandomPointOnNavMesh(random).has_value());
    EXPECT_FALSE(NavMeshRandomPointGenerator::GetConnectedPointOnNavMesh({0, 0, 0}, random).has_value());
    EXPECT_EQ(capture.Warnings("no navigation mesh triangle"), 2);
}

} // namespace
} // namespace sf
