/*
 * Checks the score keeping of a plunder battle without a world or an arena. Each test builds
 * battle data from a list of user ids, adds scores, deaths or an end condition, and reads back the
 * ranking, the completion values or the title. Scores and deaths for an id outside the battle are
 * ignored throughout.
 */
#include "game/content/TextDefs.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/world/battle/BattlePlunderData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// The order of the ids matters, since it is the starting ranking while all scores are equal. Each
// id also serves as the ship's name.
std::shared_ptr<BattlePlunderData> Battle(const std::vector<std::string>& userIds)
{
    auto server = std::make_shared<BattleModePlunderServerData>();
    server->battleId = "BattleTest";
    server->starScoreRequirements = {100, 250, 500};
    std::vector<std::shared_ptr<BattleUserData>> users;
    for (const std::string& id : userIds)
        users.push_back(std::make_shared<BattleUserData>(id, UnitLoadout(id, {})));
    return std::make_shared<BattlePlunderData>(server, users);
}

// Reduces the ordered records to their ids, best first, so that a ranking can be compared as a
// plain list.
std::vector<std::string> Ranking(const BattlePlunderData& data)
{
    std::vector<std::string> ids;
    for (const auto& record : data.orderedUserScoreDatas())
        ids.push_back(record.userData().userId());
    return ids;
}

TEST(BattlePlunderDataTest, TheRankingIsByScoreAndTiesKeepTheirOrder)
{
    struct Step
    {
        const char* userId;
        int amount;
        std::vector<std::string> ranking;
    };
    // The steps build on each other, each ranking being the state after all steps so far. After
    // the fifth, d has 25, a has 20, and c and b have 10 each, with c ahead because it got there
    // first.
    const Step steps[] = {
        {"d", 0, {"a", "b", "c", "d"}},                                   // adding nothing re-ranks nothing
        {"c", 10, {"c", "a", "b", "d"}}, {"b", 10, {"c", "b", "a", "d"}}, // the earlier to reach 10 stays ahead
        {"d", 25, {"d", "c", "b", "a"}}, {"a", 20, {"d", "a", "c", "b"}}, {"nobody", 99, {"d", "a", "c", "b"}},
    };
    auto data = Battle({"a", "b", "c", "d"});
    EXPECT_EQ(Ranking(*data), (std::vector<std::string>{"a", "b", "c", "d"})) << "the users' order at first";
    for (const Step& step : steps)
    {
        data->AddScoreForUser(step.userId, step.amount);
        EXPECT_EQ(Ranking(*data), step.ranking) << step.userId << " +" << step.amount;
    }
    // 10 + 10 + 25 + 20 = 65; the 99 for "nobody" is left out.
    EXPECT_EQ(data->teamScore(), 65) << "only users with a record add to the team";
    const BattlePlunderUserScoreData* a = data->GetScoreDataForUser("a");
    ASSERT_NE(a, nullptr);
    // Positions count from 1: a, with 20, stands behind d, with 25.
    EXPECT_EQ(data->GetScorePositionForData(*a), 2);
    EXPECT_EQ(data->GetScoreDataForUser("nobody"), nullptr);

    auto other = Battle({"a"});
    // The record is for a user "a", an id this battle also has, yet it gives 0. A matching id is
    // not enough; the record must belong to this battle.
    EXPECT_EQ(data->GetScorePositionForData(other->orderedUserScoreDatas()[0]), 0) << "another battle's record";

    // The same scorings in another run give the same ranking.
    auto again = Battle({"a", "b", "c", "d"});
    for (const Step& step : steps)
        again->AddScoreForUser(step.userId, step.amount);
    EXPECT_EQ(Ranking(*again), Ranking(*data));
}

TEST(BattlePlunderDataTest, DeathsAddUpPerUser)
{
    auto data = Battle({"player", "bot"});
    data->SetDeathsForUser("bot", 1);
    // The call adds to the count despite its name, so two calls with 1 make 2.
    data->SetDeathsForUser("bot", 1);
    data->SetDeathsForUser("nobody", 1);
    EXPECT_EQ(data->GetScoreDataForUser("bot")->deaths(), 2);
    EXPECT_EQ(data->GetScoreDataForUser("player")->deaths(), 0) << "a bot's death is never the player's";
}

TEST(BattlePlunderDataTest, TheCompletionValuesOfAPlayerAloneAndOfAMissingPlayer)
{
    auto data = Battle({"player"});
    data->AddScoreForUser("player", 60);
    data->AddScoreForUser("player", 25);
    data->SetDeathsForUser("player", 1);
    data->SetEndCondition(eBattlePlunderEndCondition::AllUsersKilled);
    const auto values = data->GetCompleteData("player");
    ASSERT_TRUE(values.has_value());
    // 85 is 60 + 25 and appears twice, as the score of a lone player is also the team's.
    const protocol::BattleCompletion expected{
        "BattleTest", static_cast<int>(eBattlePlunderEndCondition::AllUsersKilled), 1, 85, 85, 1, 1, 0};
    EXPECT_EQ(*values, expected);
    EXPECT_FALSE(data->GetCompleteData("a-reset-save").has_value()) << "no record, nothing made up";
}

TEST(BattlePlunderDataTest, TheEndTitleMatchesExactEndConditions)
{
    // The text tables are static and shared between tests, so they are filled here and emptied at
    // the end.
    TextDefs::SetTables({{eTextType::General,
                          {{"ScreenBattleResults",
                            {{"BannerTitleCollectedAllStars", "stars"},
                             {"BannerTitleCountdownTimerExpired", "time"},
                             {"BannerTitleAllUsersKilled", "sunk"}}}}}});
    using E = eBattlePlunderEndCondition;
    const std::pair<E, std::string> cases[] = {
        {E::None, ""},
        {E::CollectedAllStars, "stars"},
        {E::CountdownTimerExpired, "time"},
        {E::AllUsersKilled, "sunk"},
        {static_cast<E>(6), ""},
    };
    for (const auto& [condition, title] : cases)
    {
        // New data for each condition, so no earlier one can affect the title.
        auto data = Battle({"player"});
        data->SetEndCondition(condition);
        EXPECT_EQ(data->GetEndConditionTitle(), title) << static_cast<int>(condition);
    }
    TextDefs::SetTables({});
}

} // namespace
} // namespace sf
