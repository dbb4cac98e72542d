#include "engine/assets/AssetCatalog.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattleSelectServerData.h"
#include "tests/game/LogCapture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

std::shared_ptr<BattleDefs> Defs()
{
    auto plunder = [](const char* id)
    {
        return BattleDefs::ReadBattle(Json{{"$type", "BattleModePlunderClientData"},
                                           {"_id", id},
                                           {"_arenaArtSceneAssetId", "Art"},
                                           {"_arenaContentSceneAssetId", "Content"},
                                           {"_userCount", 3},
                                           {"_endCondition", Json::array({"AllUsersKilled"})}},
                                      id);
    };
    auto plain = BattleDefs::ReadBattle(Json{{"_id", "Plain"},
                                             {"_arenaArtSceneAssetId", "Art"},
                                             {"_arenaContentSceneAssetId", "Content"},
                                             {"_battleType", "Raid"}},
                                        "Plain");
    return BattleDefs::Make({plunder("A"), plunder("B"), plunder("C"), plain},
                            {BattleDefs::ReadRuleset(Json{{"$type", "BattleModeRulesetPlunderData"}}, "ruleset")});
}

TEST(BattleSelectServerDataTest, ReadsInDocumentOrderWithKeysAsIdsAndNamesInAnyCase)
{
    LogCapture capture;
    const auto list = BattleSelectServerData::Read(Json::parse(R"({
        "BattlesCompleteCount": 4,
        "lands": {"LandJorosRest": {"reputationlock": 2}},
        "availableBattles": {
            "C": {"battleId": "wrong", "LandId": "LandJorosRest", "starScoreRequirements": [100, 250, 500]},
            "A": {"landId": "LandJorosRest", "starScoreRequirements": null},
            "Plain": {"landId": "LandJorosRest"},
            "B": {"landId": "Elsewhere", "starscorerequirements": []}}})"),
                                                   *Defs());
    EXPECT_EQ(list->battlesCompleteCount, 4);
    const auto battles = list->GetBattlesForLand("LandJorosRest");
    ASSERT_EQ(battles.size(), 3u);
    EXPECT_EQ(battles[0].first, "C");
    EXPECT_EQ(list->GetBattleForLand("LandJorosRest")->battleId, "C");
    EXPECT_EQ(list->GetBattleForLand("Nowhere"), nullptr);

    auto c = std::dynamic_pointer_cast<BattleModePlunderServerData>(list->GetBattle("C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->plunderClientBattleData()->id(), "C");
    EXPECT_NE(c->plunderRulesetData(), nullptr);
    const std::pair<int, int> stars[] = {{99, 0}, {100, 1}, {499, 2}, {500, 3}, {9000, 3}};
    for (const auto& [score, count] : stars)
        EXPECT_EQ(c->GetStarCountForScore(score), count) << score;

    // Null or empty star lists are plunder battles with no stars, not a crash.
    for (const char* id : {"A", "B"})
    {
        auto battle = std::dynamic_pointer_cast<BattleModePlunderServerData>(list->GetBattle(id));
        ASSERT_NE(battle, nullptr) << id;
        EXPECT_EQ(battle->GetStarCount(), 0);
        EXPECT_EQ(battle->GetBiggestStarScoreRequirement(), 0);
        EXPECT_EQ(battle->GetStarCountForScore(10), 0);
    }
    EXPECT_EQ(capture.Warnings("no star score requirements"), 2);

    const auto plain = list->GetBattle("Plain");
    EXPECT_EQ(plain->GetStarCount(), 0);
    EXPECT_EQ(plain->GetWorldScreenInitialiseData({}), nullptr) << "a plain battle starts no world screen";
    auto user = std::make_shared<BattleUserData>("player", "Player");
    const auto initialise = c->GetWorldScreenInitialiseData({user});
    ASSERT_NE(initialise, nullptr);
    EXPECT_EQ(initialise->battleData()->playerUserData("player"), user.get());
    EXPECT_EQ(initialise->battleData()->serverBattleData(), c);

    EXPECT_TRUE(list->IsLandReputationLocked("LandJorosRest", 1));
    EXPECT_FALSE(list->IsLandReputationLocked("LandJorosRest", 2));
    EXPECT_TRUE(list->IsLandReputationLocked("Elsewhere", 99)) << "a land missing from the list is locked";
}

TEST(BattleSelectServerDataTest, MissingContainersReadAsEmptyAndABadEntryFailsTheWholeList)
{
    const auto empty = BattleSelectServerData::Read(Json::object(), *Defs());
    EXPECT_TRUE(empty->availableBattles.empty());
    EXPECT_TRUE(empty->lands.empty());
    const char* bad[] = {
        R"({"availableBattles": {"Unknown": {"landId": "L"}}})",                            // no definition
        R"({"availableBattles": {"Plain": {"landId": "L", "starScoreRequirements": []}}})", // plunder of a plain one
        R"({"availableBattles": {"A": {"landId": 5}}})",                                    // a number for a string
        R"({"availableBattles": {"A": []}})",
    };
    for (const char* json : bad)
        EXPECT_ANY_THROW(BattleSelectServerData::Read(Json::parse(json), *Defs())) << json;
}

TEST(BattleDefsTest, TheGameContentDefinesEveryBattleWithAPlunderRuleset)
{
    const auto defs = BattleDefs::Load(AssetCatalog(AssetCatalog::FindDefaultRoot()));
    const auto onboarding = defs->GetBattleInfo<BattleModePlunderClientData>("BattlePlunderJorosRestOnboarding2Info");
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(onboarding->userCount(), 3);
    EXPECT_EQ(onboarding->worldScreenType(), BattleModePlunderClientData::kWorldPlunderScreenType);
    EXPECT_NE(defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder), nullptr);
    EXPECT_EQ(defs->GetBattleInfo<BattleModeClientData>("NoSuchBattle"), nullptr);
    EXPECT_GT(defs->reviveAreaPercentPerSecond(), 0.0f);
}

} // namespace
} // namespace sf
