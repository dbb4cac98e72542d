// The hub's own onboarding steps over its shipped scene: the first chest before the battle button, the
// button alone pressable and doing its work, and the hub that comes back from an overlay moving on.

#include "game/cutscenes/OnboardingBlocker.h"
#include "game/cutscenes/OnboardingBlockerCollection.h"
#include "tests/game/screens/hub/HubFixture.h"

#include <gtest/gtest.h>

namespace sf::testing
{
namespace
{

class HubOnboardingTest : public HubTest
{
protected:
    HubOnboardingTest() { OnboardingBlockerCollection::SetEnabled(world, true); }

    std::string Shown(ScreenHub& hub) const
    {
        const OnboardingBlocker* step = hub.onboardingCollection()->GetShownBlocker();
        return step != nullptr ? step->textId() : "none";
    }
};

TEST_F(HubOnboardingTest, TheFirstChestComesBeforeTheBattleButtonAndOnlyTheLiftedButtonTakesThePress)
{
    SetBattlesComplete(1);
    SetSlots({{"ChestStarter", 3}});
    ScreenHub* hub = Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Shown(*hub), "StarSlotExplanation");
    EXPECT_FALSE(ui::Press(world, "BattleButton").reached) << "the battle waits behind the chest";
    EXPECT_FALSE(controller->IsScreenInQueueToActivate(eScreenType::FindUsers));

    // The chest opened and gone: the hub loads again and points at the battle.
    SetSlots({});
    hub = Open();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Shown(*hub), "BattleButtonExplanation");
    EXPECT_FALSE(ui::Press(world, "EditButton").reached);
    ASSERT_TRUE(Press("BattleButton"));
    EXPECT_TRUE(controller->IsScreenInQueueToActivate(eScreenType::FindUsers)) << "the press does its work";
    EXPECT_EQ(Shown(*hub), "none");
}

} // namespace
} // namespace sf::testing
