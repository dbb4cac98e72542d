// The AI on real ships in the test arena, with physics: the target search's range bookkeeping, and two
// NPC ships of the game's content under their own trees.

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "game/content/AssetLoader.h"
#include "game/world/ai/BehaviorTreeRoot.h"
#include "game/world/ai/WorldUnitAIFollowPath.h"
#include "game/world/ai/WorldUnitAINodeFindUnitTarget.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPath.h"
#include "game/world/ai/WorldUnitBaseAINodeSetFollowPathToTarget.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

using BehaviorTree::eNodeStatus;
using BehaviorTree::eRootDataKey;

class FindUnitTargetTest : public WorldUnitArenaTest
{
protected:
    // A tree of one search node, with a trigger sphere of `radius`, on `seeker`.
    WorldUnitAINodeFindUnitTarget* Search(WorldUnit& seeker, float radius)
    {
        GameObject* tree = Part(R"({"name": "Tree", "components": [{"type": "BehaviorTree.Root"},
            {"type": "WorldUnitAINodeFindUnitTarget"},
            {"type": "SphereCollider", "isTrigger": true, "radius": )" +
                                    std::to_string(radius) + "}]}",
                                seeker);
        root = tree->GetComponent<BehaviorTree::Root>();
        return tree->GetComponent<WorldUnitAINodeFindUnitTarget>();
    }
    WorldUnit* Found() const
    {
        const auto* found = root->GetDataAs<Ref<WorldUnit>>(eRootDataKey::TargetUnit);
        return found != nullptr ? found->Get() : nullptr;
    }

    BehaviorTree::Root* root = nullptr;
};

TEST_F(FindUnitTargetTest, OfEnemiesAtEqualDistanceTheLaterEntryWinsAndFriendsAreNeverChosen)
{
    WorldUnitNpc* seeker = Ship({0, 0, -20}, eUnitTargetGroup::Default);
    WorldUnitAINodeFindUnitTarget* search = Search(*seeker, 30.0f);
    // A friend nearer than any enemy will be.
    ASSERT_NE(Ship({0, 0, -15}, eUnitTargetGroup::Default), nullptr);
    arena->Frames(2);
    EXPECT_EQ(search->Evaluate(), eNodeStatus::Failure) << "only its own group (and itself) in range";
    ASSERT_NE(root->GetData(eRootDataKey::TargetUnit), nullptr) << "an empty result is stored too";
    EXPECT_EQ(Found(), nullptr);

    WorldUnitNpc* east = Ship({10, 0, -20}, eUnitTargetGroup::User);
    arena->Frames(2);
    WorldUnitNpc* west = Ship({-10, 0, -20}, eUnitTargetGroup::User);
    arena->Frames(2);
    EXPECT_EQ(search->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(Found(), west);

    // Sunk: dropped, and the one left is chosen, whichever entered first.
    west->gameObject().Destroy();
    arena->Frames(1);
    EXPECT_EQ(search->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(Found(), east);
    WorldUnitNpc* south = Ship({0, 0, -30}, eUnitTargetGroup::User);
    arena->Frames(2);
    EXPECT_EQ(search->Evaluate(), eNodeStatus::Success);
    EXPECT_EQ(Found(), south);

    // Out of range again: gone from the list.
    south->base()->movement()->SetPosition({0, 0, -80});
    east->base()->movement()->SetPosition({80, 0, -20});
    arena->Frames(2);
    EXPECT_EQ(search->Evaluate(), eNodeStatus::Failure);
    EXPECT_EQ(Found(), nullptr);
}

// Every NPC and user hull template of the game holds a tree the nodes can work in: a top node on the root,
// no empty sequence, a follower above every path node, a trigger sphere for every search, and a search
// wherever there is a chase.
TEST_F(WorldUnitArenaTest, EveryShipTemplateHoldsASoundTree)
{
    int ships = 0;
    for (const AssetEntry& entry : arena->catalog().entries())
    {
        if (entry.key.rfind("Units/Templates/Npc/", 0) != 0 && entry.key.rfind("Units/Templates/Hulls/", 0) != 0)
            continue;
        GameObject* ship = arena->Spawn(entry.key, {0, 0, -60});
        ASSERT_NE(ship, nullptr) << entry.key;
        if (ship->GetComponent<WorldUnit>() == nullptr)
        {
            ship->Destroy(); // a wreck
            continue;
        }
        ++ships;
        const auto* root = ship->GetComponentInChildren<BehaviorTree::Root>(true);
        ASSERT_NE(root, nullptr) << entry.key << " has no behaviour tree";
        ASSERT_NE(root->node(), nullptr) << entry.key << ": nothing to evaluate on the root's object";
        std::vector<BehaviorTree::Node*> nodes;
        root->gameObject().GetComponentsInChildren(nodes, true);
        int searches = 0;
        int chases = 0;
        for (const BehaviorTree::Node* node : nodes)
        {
            const std::string where = entry.key + ": " + node->gameObject().Path();
            if (dynamic_cast<const BehaviorTree::Composite*>(node) != nullptr)
            {
                EXPECT_FALSE(node->childNodes().empty()) << where << " has no child nodes";
            }
            if (const auto* path = dynamic_cast<const WorldUnitBaseAINodeSetFollowPath*>(node))
            {
                EXPECT_NE(path->followPath(), nullptr) << where << " has no follower above it";
            }
            if (const auto* search = dynamic_cast<const WorldUnitAINodeFindUnitTarget*>(node))
            {
                ++searches;
                ASSERT_NE(search->collider(), nullptr) << where << " has no range";
                EXPECT_TRUE(search->collider()->isTrigger()) << where << ": its range is solid";
            }
            chases += dynamic_cast<const WorldUnitBaseAINodeSetFollowPathToTarget*>(node) != nullptr;
        }
        EXPECT_TRUE(chases == 0 || searches > 0) << entry.key << " chases without searching";
        ship->Destroy();
    }
    EXPECT_GT(ships, 0);
}

// Two ships of the game's content, enemies, out of each other's gun range but inside their search range,
// on an open sea with a navigation mesh.
TEST(ShipsUnderTheirTreesTest, TwoEnemiesFindEachOtherAndOneTakesDamage)
{
    WorldUnitsArena arena(99, AssetCatalog::FindDefaultRoot(), RegisterShipTemplateComponents);
    GameObject* sea = arena.LoadTestArena();
    ASSERT_NE(sea, nullptr);
    const Json navigation = Json::parse(R"({"objects": [{"name": "Navigation", "components": [
        {"type": "WorldNavMesh", "_seaCentre": [0, 0, 0], "_seaSize": [140, 0, 140]},
        {"type": "NavMeshRandomPointGenerator"}]}]})");
    arena.loader().Instantiate(navigation, "navigation.json", nullptr, sea);

    WorldUnitNpc* sloop =
        arena.SpawnNpc("Units/Templates/Npc/Sloop", {-25, 0, -20}, 0.0f, eUnitTargetGroup::Default, 1, 1.4f);
    WorldUnitNpc* cutter =
        arena.SpawnNpc("Units/Templates/Npc/Cutter", {25, 0, -20}, 0.0f, eUnitTargetGroup::User, 1, 1.4f);
    ASSERT_NE(sloop, nullptr);
    ASSERT_NE(cutter, nullptr);
    int hits = 0;
    auto sloopHit = sloop->takenDamageEvent().Subscribe([&](WorldUnit&) { ++hits; });
    auto cutterHit = cutter->takenDamageEvent().Subscribe([&](WorldUnit&) { ++hits; });
    const auto* sloopRoot = sloop->gameObject().GetComponentInChildren<BehaviorTree::Root>(true);
    ASSERT_NE(sloopRoot, nullptr);

    bool sloopFoundCutter = false;
    for (int halfSeconds = 0; halfSeconds < 80 && hits == 0; ++halfSeconds)
    {
        arena.Seconds(0.5f);
        const auto* found = sloopRoot->GetDataAs<Ref<WorldUnit>>(eRootDataKey::TargetUnit);
        sloopFoundCutter = sloopFoundCutter || (found != nullptr && found->Get() == cutter);
    }
    EXPECT_TRUE(sloopFoundCutter);
    EXPECT_GT(hits, 0) << "40 s passed without a hit; the ships are "
                       << glm::distance(sloop->position(), cutter->position()) << " apart";
}

} // namespace
} // namespace sf
