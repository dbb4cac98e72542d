/*
 * Evaluates single behaviour tree nodes by hand, without a running game. Each test builds a ship
 * with a follower and a child tree object through Tree, puts data on the root or services into the
 * world, calls Evaluate and looks at the returned status. The path nodes are also judged by the
 * path they leave on the follower. Fakes stand in for the revive targets and the pause state, so a
 * test can flip a flag between two evaluations. Paths are compared by pointer: the same pointer
 * means the course was kept, another one that it was plotted again.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/ai/IWorldUnitReviveTargets.h"
#include "game/world/ai/NavMeshRandomPointGenerator.h"
#include "game/world/ai/PlottedPathInfo.h"
#include "game/world/ai/WorldAIConditionCheckPaused.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToDefaultPath.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToReviveUnit.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToTarget.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitTypes.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sf
{
namespace
{

using BehaviorTree::eNodeStatus;
using BehaviorTree::eRootDataKey;

// A user spawn point as the revive node sees it: somewhere, and waiting or not.
class FakeSpawnPoint final : public Component
{
public:
    bool waiting = false;
};

class FakeReviveTargets final : public IWorldUnitReviveTargets
{
public:
    // Only waiting points count. The comparison is strict, so of two equally near points the one
    // added first wins, and null comes back when nobody waits.
    Component* GetClosestUserSpawnPointAwaitingSpawn(const glm::vec3& position) const override
    {
        FakeSpawnPoint* best = nullptr;
        for (FakeSpawnPoint* point : points)
            if (point->waiting && (best == nullptr || glm::distance(point->transform().position(), position) <
                                                          glm::distance(best->transform().position(), position)))
                best = point;
        return best;
    }
    bool IsAwaitingSpawn(const Component& userSpawnPoint) const override
    {
        // The cast is unchecked. It holds because the points this fake hands out are all
        // FakeSpawnPoint.
        return static_cast<const FakeSpawnPoint&>(userSpawnPoint).waiting;
    }
    // Not owned: the components belong to objects in the fixture's world.
    std::vector<FakeSpawnPoint*> points;
};

class FakePause final : public IWorldGameplayPause
{
public:
    bool IsGameplayPaused() const override { return paused; }
    bool paused = false;
};

// A ship (a follower on a bare object: it steers from its own position) over a 100 x 100 sea, with a
// tree root on a child object holding the node under test.
class AINodeTest : public ::testing::Test
{
protected:
    AINodeTest()
    {
        // The quad is centred on the origin, so the sea reaches from -50 to 50 in x and z. The
        // world gets a pointer to the mesh member, not to the local geometry.
        NavGeometry geometry;
        geometry.AddQuad({0, 0, 0}, 100, 100);
        mesh = NavMesh::Build(geometry, {});
        world.SetService<NavMesh>(&mesh);
    }
    ~AINodeTest() override
    {
        // The generator is static, so points set up by one test would otherwise still be there for
        // the next.
        NavMeshRandomPointGenerator::Clear();
        world.SetService<NavMesh>(nullptr);
        world.SetService<IWorldUnitReviveTargets>(nullptr);
        world.SetService<IWorldGameplayPause>(nullptr);
    }

    // Call this before using ship, follower or root, which are null until then. The follower sits
    // on the ship, above the tree object, and the node shares its object with the root.
    template <typename T> T* Tree()
    {
        // The batch ends when the function returns, so the whole ship, from follower to node, is
        // put together within it.
        World::ActivationBatch batch(world);
        ship = world.CreateObject("Ship");
        follower = ship->AddComponent<WorldUnitAIFollowPath>();
        GameObject* tree = world.CreateObject("Tree", ship);
        root = tree->AddComponent<BehaviorTree::Root>();
        return tree->AddComponent<T>();
    }
    FakeSpawnPoint* SpawnPoint(const glm::vec3& position, bool waiting)
    {
        auto* point = world.CreateObject("UserSpawnPoint")->AddComponent<FakeSpawnPoint>();
        point->transform().SetPosition(position);
        point->waiting = waiting;
        reviveTargets.points.push_back(point);
        return point;
    }

    // Declared before the mesh and the revive targets, so it is destroyed after them; the
    // destructor therefore takes the services out first.
    World world;
    NavMesh mesh;
    FakeReviveTargets reviveTargets;
    GameObject* ship = nullptr;
    WorldUnitAIFollowPath* follower = nullptr;
    BehaviorTree::Root* root = nullptr;
};

TEST_F(AINodeTest, ThePauseConditionSucceedsOnlyWhileTheWorldSaysPaused)
{
    auto* node = Tree<WorldAIConditionCheckPaused>();
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "a world without a pause service is never paused";
    FakePause pause;
    // The service arrives after the node was first evaluated, so the node must look it up anew and
    // not remember that there was none.
    world.SetService<IWorldGameplayPause>(&pause);
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure);
    pause.paused = true;
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
}

TEST_F(AINodeTest, TheDefaultPathNodeFailsWithoutAPathItCanFollowAndHandsAStoredOneOverOnce)
{
    auto* node = Tree<WorldUnitBaseAINodeSetFollowPathToDefaultPath>();
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "never stored";
    // The key now exists but holds a null path, a different case from a key never set; both must
    // fail.
    root->SetData(eRootDataKey::DefaultFollowPath, std::shared_ptr<PlottedPathInfo>());
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "stored as nothing";
    // Three copies of one point give segments of 0 + 0 + 0, hence the length of 0.
    root->SetData(eRootDataKey::DefaultFollowPath,
                  std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>(3, glm::vec3(4, 0, 4)), eLoopType::Loop));
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "a loop of length 0 has nowhere to steer";
    EXPECT_EQ(follower->targetPath(), nullptr);

    // A chase left its multiplier; the patrol puts it back to 1.
    auto chase = std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 30}}, eLoopType::None);
    ASSERT_TRUE(follower->SetTargetPath(chase, 1.5f));
    auto patrol =
        std::make_shared<PlottedPathInfo>(std::vector<glm::vec3>{{-20, 0, 0}, {20, 0, 0}}, eLoopType::PingPong);
    root->SetData(eRootDataKey::DefaultFollowPath, patrol);
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(follower->targetPath(), patrol);
    EXPECT_EQ(follower->speedMultiplier(), 1.0f);
    // Already the target path: not handed over again, so a return path plotted meanwhile stays.
    ship->transform().SetPosition({0, 0, 30});
    // The ship is 30 off the patrol line at z = 0, so one step makes the follower plot a way back
    // to it.
    follower->Step(ship->transform().position());
    const auto returnPath = follower->returnPath();
    ASSERT_NE(returnPath, nullptr);
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(follower->returnPath(), returnPath);
}

TEST_F(AINodeTest, TheChaseNodeFailsWithoutALivingTargetAndStopsShortOfOne)
{
    auto* node = Tree<WorldUnitBaseAINodeSetFollowPathToTarget>();
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "no search yet";
    // An empty Ref is stored, as a search without a result does, so the key exists but leads to no
    // unit.
    root->SetData(eRootDataKey::TargetUnit, Ref<WorldUnit>());
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "the search found nobody";

    GameObject* enemy = nullptr;
    WorldUnit* target = nullptr;
    {
        // The inner braces end the batch before the target is used, with the enemy already in its
        // place.
        World::ActivationBatch batch(world);
        enemy = world.CreateObject("Enemy");
        enemy->transform().SetPosition({0, 0, 40});
        target = enemy->AddComponent<WorldUnit>();
    }
    root->SetData(eRootDataKey::TargetUnit, Ref<WorldUnit>(target));
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
    // The chase offset is 0 unless set: the path ends on the target.
    ASSERT_NE(follower->targetPath(), nullptr);
    // The plotted end need not match the target to the last digit, so 0.6 is allowed.
    EXPECT_LT(glm::distance(follower->targetPath()->points().back(), glm::vec3(0, 0, 40)), 0.6f);
    // Holding the first path keeps it alive, so a new path cannot get the same address and pass
    // for the old one.
    const auto firstPath = follower->targetPath();
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_NE(follower->targetPath(), firstPath) << "plotted anew at every evaluation";

    enemy->Destroy();
    // Destroy alone is not relied on: the pass is run by hand, as no frames run here. The root
    // still holds its Ref, which must no longer yield a unit.
    world.RunDestructionPass();
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "the target sank since the search";
}

TEST_F(AINodeTest, TheReviveNodeKeepsItsCourseWhileTheUserWaitsAndReplansOnceItSpawned)
{
    auto* node = Tree<WorldUnitBaseAINodeSetFollowPathToReviveUnit>();
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "no unit controller in the world";
    world.SetService<IWorldUnitReviveTargets>(&reviveTargets);
    // From the origin this point is about 22.4 away and the far one about 42.4, so the near one is
    // chosen first when both wait.
    FakeSpawnPoint* near = SpawnPoint({10, 0, 20}, false);
    FakeSpawnPoint* far = SpawnPoint({-30, 0, -30}, false);
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure) << "nobody waits";

    near->waiting = true;
    far->waiting = true;
    ASSERT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(node->currentTargetSpawnPoint(), near);
    const auto toNear = node->plottedPath();
    ASSERT_NE(toNear, nullptr);
    EXPECT_EQ(follower->targetPath(), toNear);
    EXPECT_LT(glm::distance(toNear->points().back(), glm::vec3(10, 0, 20)), 0.6f);

    // Closer to the far point now, but the chosen user still waits: same course.
    ship->transform().SetPosition({-25, 0, -25});
    // The far point is now about 7.1 away and the near one about 57, so a node that chose afresh
    // would change course here.
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(follower->targetPath(), toNear);

    // The end of the wait, not the distance, is what makes the node ask for another point.
    near->waiting = false; // revived
    ASSERT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(node->currentTargetSpawnPoint(), far);
    EXPECT_NE(follower->targetPath(), toNear);

    far->waiting = false;
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Failure);
    // With nobody left the node must also forget its point, not only fail.
    EXPECT_EQ(node->currentTargetSpawnPoint(), nullptr);
}

TEST_F(AINodeTest, TheRandomPointNodeKeepsItsDestinationUntilSteeringOntoIt)
{
    auto* node = Tree<WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint>();
    // The node draws from this static generator, so it must be set up before the first evaluation;
    // the fixture's destructor clears it.
    NavMeshRandomPointGenerator::SetUp(mesh.CalculateTriangulation(), &mesh);
    ASSERT_EQ(node->Evaluate(), eNodeStatus::Success);
    const auto first = node->plottedPath();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(follower->targetPath(), first);
    const glm::vec3 destination = first->points().back();
    EXPECT_LE(std::abs(destination.x), 50.0f);
    EXPECT_LE(std::abs(destination.z), 50.0f);

    // Sail there: the destination holds all the way.
    glm::vec3 position = ship->transform().position();
    // 400 steps of at most 0.5 cover 200, well over the sea's diagonal of about 141, so the loop
    // has room to arrive and still ends if the ship never does.
    for (int i = 0; i < 400; ++i)
    {
        follower->Step(position);
        // Leave before evaluating: once the follower steers onto the last point the node draws a
        // new destination, and the check against the first path would fail.
        if (follower->IsTargetingEndOfPath())
            break;
        ASSERT_EQ(node->Evaluate(), eNodeStatus::Success);
        ASSERT_EQ(follower->targetPath(), first);
        const glm::vec3 to = follower->currentPathTargetPosition() - position;
        // Moves 0.5 towards the steering point, or right onto it when it is nearer, which also
        // avoids normalizing a vector of length 0.
        position += glm::length(to) > 0.5f ? glm::normalize(to) * 0.5f : to;
    }
    ASSERT_TRUE(follower->IsTargetingEndOfPath()) << "the ship never reached its destination";
    EXPECT_EQ(node->Evaluate(), eNodeStatus::Success);
    EXPECT_NE(follower->targetPath(), first) << "at its destination it draws the next one";
}

} // namespace
} // namespace sf
