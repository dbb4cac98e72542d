/*
 * Checks the room where users gather before a battle: the order and spacing of seats, bots
 * joining, the start of the battle, and the ways out of the room. The seat tests call static
 * functions of ScreenFindUsers and need no screen. The others share FindUsersScreenTest, whose
 * SetUp puts three battles in the list before a test opens one of them. They advance time by
 * counted frames of 0.02 s and use QueuedWorld to see whether the battle has been started.
 */
#include "engine/core/LogConsole.h"
#include "tests/game/screens/battle/ScreenBattleMenuFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

using testing::BattleEntry;

using testing::LogCapture;
using FindUsersTest = testing::ScreenBattleMenuTestOn<>;

constexpr const char* kFourUserBattle = "BattlePlunderJorosRest1Info";
constexpr const char* kOneUserBattle = "BattlePlunderJorosRestOnboarding1Info";

// The seats in the order users take them.
std::vector<int> SeatOrder(int userCount)
{
    std::vector<int> seats;
    // Each step is added to the seat before it and changes direction while growing by one. For
    // four users the first seat is 1, then +1 gives 2, -2 gives 0 and +3 gives 3. The step worked
    // out after the last user is checked for size but seats nobody.
    int seat = ScreenFindUsers::FirstSeat(userCount);
    int amendment = 0;
    for (int user = 0; user < userCount; ++user)
    {
        seats.push_back(seat);
        amendment = ScreenFindUsers::NextSeatStep(amendment);
        seat += amendment;
        EXPECT_EQ(std::abs(amendment), user + 1) << "the step's size counts the users seated";
    }
    return seats;
}

TEST(FindUsersSeats, SeatsFillFromTheMiddleOutwardsRightFirst)
{
    EXPECT_EQ(SeatOrder(1), (std::vector<int>{0}));
    EXPECT_EQ(SeatOrder(2), (std::vector<int>{0, 1}));
    EXPECT_EQ(SeatOrder(3), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(SeatOrder(4), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(SeatOrder(5), (std::vector<int>{2, 3, 1, 4, 0}));
}

TEST(FindUsersSeats, TheRowIsCentredOnZero)
{
    // Neighbouring seats are 17.5 apart and the middle of the row is at 0, so seat 0 of 4 lies 1.5
    // gaps to the left: -1.5 * 17.5 = -26.25.
    const std::vector<float> expected{-26.25f, -8.75f, 8.75f, 26.25f};
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_FLOAT_EQ(ScreenFindUsers::SeatPositionX(seat, 4), expected[seat]);
    EXPECT_FLOAT_EQ(ScreenFindUsers::SeatPositionX(0, 1), 0.0f);
}

class FindUsersScreenTest : public FindUsersTest
{
protected:
    void SetUp() override
    {
        SetBattleList(Json{{"battlesCompleteCount", 1},
                           {"lands", {{"LandJorosRest", {{"reputationLock", 1}}}}},
                           {"availableBattles",
                            {{kFourUserBattle, BattleEntry("LandJorosRest", Json::array({1100, 2200, 3200}), 50)},
                             {kOneUserBattle, BattleEntry("LandJorosRest", Json::array({50, 100, 140}), 35)},
                             {"BattlePlunderJorosRest2Info", BattleEntry("LandJorosRest", nullptr, 55)}}}});
    }

    // The seat each user of the joining list sits in, by the name on its card.
    std::vector<int> SeatsOfUsers(const ScreenFindUsers& screen) const
    {
        // Users are matched to cards by name, so the result has one seat per user only while names
        // are unique. Seats without a card are skipped, and a user not yet seated adds nothing.
        std::vector<int> seats;
        for (const auto& user : screen.userDatas())
            for (int seat = 0; seat < screen.userCount(); ++seat)
                if (const ScreenFindUsersUIUsername* card = screen.userUsernameObjects()[seat];
                    card != nullptr && card->username()->text() == user->loadoutName())
                    seats.push_back(seat);
        return seats;
    }

    const ScreenWorldInitialiseData* QueuedWorld() const
    {
        // The initialise data is read through the class, not through the screen found, so the
        // screen's presence is checked first. The pointer returned does not own the data.
        const auto* screen = controller->GetScreenFromHierarchy<ScreenWorldPlunder>(eScreenType::WorldPlunder);
        return screen != nullptr ? ScreenWorld::initialiseData().get() : nullptr;
    }
};

TEST_F(FindUsersScreenTest, BotsJoinOneByOneAndTheBattleStartsWithEveryoneInJoiningOrder)
{
    ScreenFindUsers* screen = OpenFindUsers(kFourUserBattle);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->userCount(), 4);
    ASSERT_EQ(screen->userDatas().size(), 1u);
    EXPECT_TRUE(screen->userDatas()[0]->IsPlayer(testing::kPlayerId));
    EXPECT_NE(screen->userUsernameObjects()[1], nullptr) << "the player sits at seat 1 of 4";
    EXPECT_EQ(screen->userDatas()[0]->loadoutName(), screen->userUsernameObjects()[1]->username()->text());
    EXPECT_EQ(screen->userUsernameObjects()[1]->transform().localScale(), glm::vec3(1.0f)) << "seated at once";

    std::vector<std::size_t> seatedAfterEachSecond;
    // Each round is 50 frames, or 1 s, and the loop ends early once all are seated, so the room
    // has to fill within 4 s.
    for (int second = 0; second < 4 && screen->seatedCount() < 4; ++second)
    {
        Frames(50);
        seatedAfterEachSecond.push_back(screen->userDatas().size());
    }
    ASSERT_EQ(screen->seatedCount(), 4);
    EXPECT_LE(seatedAfterEachSecond.front(), 2u) << "no bot joins within the first second";
    EXPECT_EQ(SeatsOfUsers(*screen), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(screen->userUsernameObjects()[3]->username()->text(), screen->userDatas()[3]->loadoutName());
    std::vector<std::shared_ptr<BattleUserData>> joined = screen->userDatas();
    for (std::size_t i = 1; i < joined.size(); ++i)
    {
        EXPECT_FALSE(joined[i]->IsPlayer(testing::kPlayerId));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(joined[i]->loadoutName(), joined[j]->loadoutName()) << "names do not repeat in a room";
    }

    // These 60 frames are 1.2 s, and the next 100 bring it to 3.2 s after the loop, past the
    // two-second wait.
    Frames(60);
    EXPECT_EQ(QueuedWorld(), nullptr) << "the full room waits two seconds";
    Frames(100);
    Settle();
    const ScreenWorldInitialiseData* world = QueuedWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->battleData()->serverBattleData()->battleId, kFourUserBattle);
    // The elements are shared pointers, so this asks for the same user objects in the same order,
    // not just equal names.
    EXPECT_EQ(world->battleData()->userDatas(), joined);
}

TEST_F(FindUsersScreenTest, AlonePlayerSailsTwoSecondsLater)
{
    ScreenFindUsers* screen = OpenFindUsers(kOneUserBattle);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nextUnitIndex(), 1);
    EXPECT_NE(screen->userUsernameObjects()[0], nullptr);
    // After 1.8 s the world must not be there yet; 30 more frames make 2.4 s.
    Frames(90);
    EXPECT_EQ(QueuedWorld(), nullptr);
    Frames(30);
    Settle();
    const ScreenWorldInitialiseData* world = QueuedWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->battleData()->userDatas().size(), 1u);
}

TEST_F(FindUsersScreenTest, ABattleThatIsNoPlunderIsRefusedAndTheMapComesBack)
{
    LogCapture log;
    ScreenFindUsers* screen = OpenFindUsers("BattlePlunderJorosRest2Info");
    Settle();
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "is no plunder battle")) << "the player is told in the log";
    // Five seconds is longer than the lone player's wait above, so a start that was only delayed
    // would show up here.
    Frames(250);
    Settle();
    EXPECT_EQ(QueuedWorld(), nullptr);
    EXPECT_TRUE(IsTopScreen(eScreenType::BattleSelect));
    (void)screen;
}

TEST_F(FindUsersScreenTest, LeavingWhileBotsJoinStopsTheJoiningQuietly)
{
    ScreenFindUsers* screen = OpenFindUsers(kFourUserBattle);
    ASSERT_NE(screen, nullptr);
    Frames(80);
    EXPECT_TRUE(screen->isJoining());
    LogCapture log;
    controller->QueueActivation(eScreenType::BattleSelect, {}, nullptr, nullptr, nullptr,
                                eScreenActivationTransitionType::DeactivateAll);
    Settle();
    // Eight seconds covers the 4 s a room may take to fill plus its two-second wait, so joining
    // that carried on after the screen closed would have time to start a battle or log an error.
    Frames(400);
    Settle();
    EXPECT_TRUE(IsTopScreen(eScreenType::BattleSelect));
    EXPECT_EQ(QueuedWorld(), nullptr);
    for (const auto& entry : log.entries)
        EXPECT_NE(entry.type, eLogEntryType::Error) << entry.text;
}

} // namespace
} // namespace sf
