/*
 * Checks that the world status announces its value just when an add, remove or swap alters it, and
 * which flags pause gameplay. The fixture subscribes once and records each announced value, so
 * tests compare the history of changes as well as the final value.
 */
#include "game/world/battle/ScreenWorldStatus.h"

#include <gtest/gtest.h>

#include <vector>

namespace sf
{
namespace
{

using W = eScreenWorldStatus;

class ScreenWorldStatusTest : public ::testing::Test
{
protected:
    ScreenWorldStatusTest()
    {
        connection = status.statusChangedEvent().Subscribe([this](W value) { refreshes.push_back(value); });
    }
    ScreenWorldStatus status;
    std::vector<W> refreshes;
    // Declared last so that it is destroyed first: the subscription ends while the list its
    // callback writes to still exists.
    ScopedConnection connection;
};

TEST_F(ScreenWorldStatusTest, AddAndRemoveRefreshOnlyWhenTheValueChanges)
{
    status.AddWorldStatus(W::Playing);
    status.AddWorldStatus(W::Playing);    // already set
    status.RemoveWorldStatus(W::Respawn); // not set
    status.AddWorldStatus(W::Respawn | W::Revive);
    status.RemoveWorldStatus(W::Respawn | W::Cutscene); // partly set: left alone
    status.RemoveWorldStatus(W::Respawn);
    EXPECT_EQ(refreshes, (std::vector<W>{W::Playing, W::Playing | W::Respawn | W::Revive, W::Playing | W::Revive}));
    EXPECT_EQ(status.worldStatus(), W::Playing | W::Revive);
    EXPECT_EQ(ToText(status.worldStatus()), "Revive|Playing");
}

TEST_F(ScreenWorldStatusTest, SwapRefreshesOnceAndOnlyForAChange)
{
    // The missing Playing doesn't cancel the swap: Ended is still added, with one refresh.
    status.SwapWorldStatus(W::Ended, W::Playing); // Playing was never set
    EXPECT_EQ(refreshes, std::vector<W>{W::Ended});
    status.AddWorldStatus(W::Playing);
    refreshes.clear();
    // The status goes from Ended|Playing to Ended, so dropping Playing alone is enough for a
    // refresh.
    status.SwapWorldStatus(W::Ended, W::Playing);
    EXPECT_EQ(refreshes, std::vector<W>{W::Ended});
    status.SwapWorldStatus(W::Ended, W::Playing);
    EXPECT_EQ(refreshes.size(), 1u) << "nothing changed";
}

TEST_F(ScreenWorldStatusTest, GameplayPausesOnEndedCachedOrCutsceneOnly)
{
    const std::pair<W, bool> cases[] = {
        {W::None, false}, {W::Playing, false}, {W::SelectPerk | W::Respawn | W::Revive | W::ActivePerk, false},
        {W::Ended, true}, {W::Cached, true},   {W::Cutscene | W::Playing, true},
    };
    for (const auto& [value, paused] : cases)
    {
        ScreenWorldStatus s;
        s.AddWorldStatus(value);
        EXPECT_EQ(s.IsGameplayPaused(), paused) << ToText(value);
    }
    EXPECT_TRUE(HasAllFlags(W::Playing, W::None)) << "None passes every test";
}

} // namespace
} // namespace sf
