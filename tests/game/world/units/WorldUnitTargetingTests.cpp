/*
 * Checks which enemy a ship's range sphere picks and when it announces finding or losing one.
 * Targeting() attaches the sphere to a ship and logs both events into one list, so a test can
 * compare their exact order after running frames. The fixture also serves as the world's pause
 * service, driven by its paused flag.
 */
#include "engine/core/World.h"
#include "game/world/units/WorldUnitTargeting.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

class WorldUnitTargetingTest : public WorldUnitArenaTest, public IWorldGameplayPause
{
protected:
    bool IsGameplayPaused() const override { return paused; }

    // A range sphere on `ship` that writes down what it announces.
    WorldUnitTargeting* Targeting(WorldUnit& ship, float radius = 15.0f)
    {
        // Doubled braces are fmt's escape for literal ones; only the radius is substituted.
        GameObject* part = Part(fmt::format(R"({{"name": "Range", "components": [
            {{"type": "SphereCollider", "isTrigger": true, "radius": {}}}, {{"type": "WorldUnitTargeting"}}]}})",
                                            radius),
                                ship);
        auto* targeting = part->GetComponent<WorldUnitTargeting>();
        // Both connections are members, so a second call replaces them and only the newest sphere
        // is logged. They are declared after the list and so are released before it.
        found = targeting->targetFoundCodeEvent().Subscribe([this](WorldUnit* unit)
                                                            { announced.push_back(unit->gameObject().name()); });
        lost = targeting->targetLostCodeEvent().Subscribe([this] { announced.push_back("lost"); });
        return targeting;
    }

    bool paused = false;
    std::vector<std::string> announced;
    ScopedConnection found;
    ScopedConnection lost;
};

TEST_F(WorldUnitTargetingTest, AnnouncesTheStrictlyNearestEnemyAndTheNextWhenItDies)
{
    WorldUnitNpc* hunter = Ship({-60.0f, 0.0f, -60.0f});
    WorldUnitNpc* near = Ship({-50.0f, 0.0f, -60.0f}, eUnitTargetGroup::User);
    near->gameObject().SetName("Near");
    WorldUnitNpc* far = Ship({-60.0f, 0.0f, -48.0f}, eUnitTargetGroup::User);
    far->gameObject().SetName("Far");
    WorldUnitNpc* friendShip = Ship({-66.0f, 0.0f, -60.0f});
    friendShip->gameObject().SetName("Friend");
    Targeting(*hunter);
    arena->Frames(2);
    // With a radius of 15, Near is 10 units away and Far 12. Friend is closest at 6 but shares the
    // hunter's group, so it is passed over.
    EXPECT_EQ(announced, (std::vector<std::string>{"Near"}));

    near->gameObject().Destroy();
    arena->Frames(1);
    arena->Frames(1);
    // Straight to the next one, with no lost event in between.
    EXPECT_EQ(announced, (std::vector<std::string>{"Near", "Far"}));

    far->gameObject().Destroy();
    arena->Frames(2);
    EXPECT_EQ(announced, (std::vector<std::string>{"Near", "Far", "lost"}));
}

TEST_F(WorldUnitTargetingTest, PausingLosesTheTargetAndResumingFindsItAgain)
{
    arena->world().SetService<IWorldGameplayPause>(this);
    WorldUnitNpc* hunter = Ship({-60.0f, 0.0f, -60.0f});
    WorldUnitNpc* enemy = Ship({-50.0f, 0.0f, -60.0f}, eUnitTargetGroup::User);
    enemy->gameObject().SetName("Enemy");
    Targeting(*hunter);
    arena->Frames(2);
    paused = true;
    arena->Frames(2);
    paused = false;
    arena->Frames(1);
    EXPECT_EQ(announced, (std::vector<std::string>{"Enemy", "lost", "Enemy"}));
    // The world belongs to the inherited arena, which outlives this class's own part, so the
    // pointer to the fixture is withdrawn before the test ends.
    arena->world().SetService<IWorldGameplayPause>(nullptr);
}

TEST_F(WorldUnitTargetingTest, ReEnablingDoesNotCountAUnitTwice)
{
    WorldUnitNpc* hunter = Ship({-60.0f, 0.0f, -60.0f});
    Ship({-50.0f, 0.0f, -60.0f}, eUnitTargetGroup::User);
    WorldUnitTargeting* targeting = Targeting(*hunter);
    arena->Frames(2);
    // The count is compared with itself rather than a fixed number. The check for more than zero
    // below keeps 0 == 0 from passing.
    const std::size_t entries = targeting->unitsInRangeCount();
    // As when its control object is switched off and on: the volume reports everything inside again.
    targeting->gameObject().SetActive(false);
    arena->Frames(1);
    targeting->gameObject().SetActive(true);
    arena->Frames(2);
    EXPECT_EQ(targeting->unitsInRangeCount(), entries);
    EXPECT_GT(entries, 0u);
}

} // namespace
} // namespace sf
