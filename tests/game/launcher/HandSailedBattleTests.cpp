/*
 * Plays a battle through simulated hands, once with touch sticks and once with held keys.
 * SailAndFire runs the battle with a steering callback and a firing callback and returns the
 * figures that are checked. Both ways of steering must carry the ship further than its own length
 * and sink at least one raider.
 */
#include "tests/game/launcher/HandSailedBattle.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

TEST(HandSailedBattle, DraggingTheSteeringStickAndHoldingFireSailsAndSinksARaider)
{
    HandSailedBattle battle(5);
    const Sailed sailed = SailAndFire(
        battle, [&](glm::vec2 towards) { battle.hands.Drag(kSteeringStick, kSteeringStick + towards * 0.06f, 4.0f); },
        // A thumb resting on the fire stick holds fire; the turret aims itself at the nearest raider.
        [&] { battle.hands.Drag(kFireStick, kFireStick, 4.0f); });
    ASSERT_GT(sailed.shipLength, 0.0f);
    EXPECT_GT(sailed.distance, sailed.shipLength) << "the ship sailed " << sailed.distance;
    EXPECT_GE(sailed.kills, 1) << "no raider sank";
}

TEST(HandSailedBattle, HoldingKeysSailsAndSinksARaider)
{
    HandSailedBattle battle(5);
    const Sailed sailed = SailAndFire(
        battle,
        [&](glm::vec2 towards)
        {
            // Keys steer in eight directions: the nearest of them.
            if (towards.x > 0.38f)
                battle.hands.HoldKey(eKey::D, 4.0f);
            else if (towards.x < -0.38f)
                battle.hands.HoldKey(eKey::A, 4.0f);
            // Tested apart from x, so two keys can be down together: (0.7, -0.7) holds D and W,
            // (1, 0) holds D alone. For a unit direction 0.38 is about the sine of 22.5 degrees,
            // the border between neighbouring eighths.
            if (towards.y < -0.38f)
                battle.hands.HoldKey(eKey::W, 4.0f);
            else if (towards.y > 0.38f)
                battle.hands.HoldKey(eKey::S, 4.0f);
        },
        [&] { battle.hands.HoldKey(eKey::Space, 4.0f); });
    ASSERT_GT(sailed.shipLength, 0.0f);
    EXPECT_GT(sailed.distance, sailed.shipLength) << "the ship sailed " << sailed.distance;
    EXPECT_GE(sailed.kills, 1) << "no raider sank";
}

} // namespace
} // namespace sf::testing
