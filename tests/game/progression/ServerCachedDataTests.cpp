/*
 * Feeds server answers into the cache and checks what it keeps, which events it raises and which
 * analytics reports it sends. The fixture first loads the shipped unit definitions, because
 * catalog items and inventory instances are joined to them by id. Two patterns recur in the tests:
 * a first fill sets the baseline silently and later fills are compared with it, and a refresh that
 * throws leaves the earlier data in place. Battle lists are read separately with a small set of
 * client definitions and then handed to the cache.
 */
#include "engine/assets/AssetCatalog.h"
#include "game/progression/ServerCachedData.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

using testing::Read;

// The shipped unit definitions, which the catalog is matched against.
class CacheTest : public ::testing::Test
{
protected:
    // The order matters. The scope is built over the catalog, and LoadInfos reads unit content
    // through the world that the scope binds, so it has to come last of the three.
    void SetUp() override
    {
        catalog = std::make_unique<AssetCatalog>(AssetCatalog::FindDefaultRoot());
        unitScope.emplace(*catalog);
        UnitDefs::LoadInfos();
        // Balances arrive under codes such as GD, and the cache needs this table to store them
        // under ids such as CurrencyGold.
        f.cache.SetCurrenciesInfo(Read<CurrenciesInfo>(
            R"({"virtualCurrencies": [{"id": "CurrencyGold", "code": "GD"}, {"id": "CurrencyGem", "code": "GM"}]})"));
    }
    // Undoes SetUp in reverse: the definitions are reset while the scope is still bound, then the
    // scope goes. The catalog lives on until the fixture object is destroyed.
    void TearDown() override
    {
        UnitDefs::SetInfo(nullptr);
        unitScope.reset();
    }

    static SdkCatalogItem Item(std::string id, std::string itemClass, std::string customData = {})
    {
        return SdkCatalogItem{std::move(id), std::move(itemClass), {}, std::move(customData)};
    }
    static SdkItemInstance Instance(std::string id, std::string itemClass, std::map<std::string, std::string> data = {})
    {
        return SdkItemInstance{std::move(id), std::move(itemClass), std::move(data)};
    }

    // A level's entry holds the cost of reaching it from the level below. Level 1 therefore has no
    // entry, level 2 costs 10 tokens and 5 gold, and level 3 costs 20 tokens.
    static constexpr const char* kLevels =
        R"({"rarity": 2, "levels": {"2": {"requiredTokens": 10, "requiredGold": 5}, "3": {"requiredTokens": 20}}})";

    // Declared before unitScope so that it is destroyed after it, since the scope refers to the
    // catalog.
    std::unique_ptr<AssetCatalog> catalog;
    // Unit content is read through the world bound to the thread; this binds one over the catalog.
    std::optional<UnitCatalogScope> unitScope;
    testing::CacheFixture f;
};

TEST_F(CacheTest, CurrencyChangesRaiseEventsOnlyForBalancesSeenBefore)
{
    // Holds the currency id, the old amount and the new amount in the order the events came.
    std::vector<std::tuple<std::string, int, int>> changes;
    auto connection = f.cache.currencyChangedEvent().Subscribe([&](const std::string& id, int oldAmount, int newAmount)
                                                               { changes.emplace_back(id, oldAmount, newAmount); });

    f.cache.SetVirtualCurrencies({{"GD", 100}, {"XX", 5}});
    EXPECT_TRUE(changes.empty()) << "the first fill raises nothing";
    EXPECT_EQ(f.cache.GetCurrencyAmount("CurrencyGold"), 100);
    EXPECT_EQ(f.cache.GetCurrencyAmount("XX"), 0) << "a code without a currency is skipped";

    f.cache.SetVirtualCurrencies({{"GD", 100}, {"GM", 3}});
    EXPECT_TRUE(changes.empty()) << "an unchanged balance and a first-seen one raise nothing";
    // Gem goes from 3 to 4 and raises the first event. Gold isn't in this answer, so it is neither
    // cleared nor reported.
    f.cache.SetVirtualCurrencies({{"GM", 4}});
    EXPECT_EQ(f.cache.GetCurrencyAmount("CurrencyGold"), 100) << "a balance missing from the answer stays";
    // Gold goes from 100 to 70 and raises the second event, now that there is an earlier balance
    // to compare with.
    f.cache.SetVirtualCurrencies({{"GD", 70}});
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_tuple(std::string("CurrencyGem"), 3, 4));
    EXPECT_EQ(changes[1], std::make_tuple(std::string("CurrencyGold"), 100, 70));
    ASSERT_EQ(f.CountReports("Currency Gold"), 1) << "only gold sets its user property";
    // The gold change was the last action, so its report is the newest one.
    EXPECT_EQ(f.reports.back().properties["value"], 70);
}

TEST_F(CacheTest, ReputationChangesRaiseTheXpEventAfterTheFirstFill)
{
    // Each entry is old level, new level, old xp, new xp, the order of the event's arguments.
    std::vector<std::array<int, 4>> raised;
    auto connection = f.cache.reputationXpIncreasedEvent().Subscribe(
        [&](int oldLevel, int newLevel, int oldXp, int newXp) {
            raised.push_back({oldLevel, newLevel, oldXp, newXp});
        });
    f.cache.SetUserReputationRoad({40, 1, {1}});
    // Sending the same state again must stay silent, just like the first fill.
    f.cache.SetUserReputationRoad({40, 1, {1}});
    EXPECT_TRUE(raised.empty());
    // The xp falls from 40 to 15 while the level rises from 1 to 2, and the event is still raised.
    // A plain comparison of xp values would miss this level-up.
    f.cache.SetUserReputationRoad({15, 2, {1}});
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], (std::array<int, 4>{1, 2, 40, 15}));
    EXPECT_EQ(f.CountReports("Reputation Level"), 1);
    EXPECT_EQ(f.cache.currentReputationLevel(), 2);
}

// Compares the number of slots between two fills. The first fill and an identical one report
// nothing.
TEST_F(CacheTest, NewStarSlotsAreReportedOnlyWhenTheRowGrows)
{
    const char* one = R"({"slots": [{"chestId": "ChestStarter", "stars": 1}]})";
    const char* two = R"({"slots": [{"chestId": "ChestStarter", "stars": 3}, {"chestId": "ChestWooden", "stars": 1}]})";
    f.cache.SetUserStarSystemData(Read<UserStarSystemData>(one));
    f.cache.SetUserStarSystemData(Read<UserStarSystemData>(one));
    EXPECT_EQ(f.CountReports("Star Chest Earned"), 0);
    // The starter chest also gains stars here, from 1 to 3, but only the added second slot is
    // reported.
    f.cache.SetUserStarSystemData(Read<UserStarSystemData>(two));
    ASSERT_EQ(f.CountReports("Star Chest Earned"), 1);
    EXPECT_EQ(f.reports.back().properties["Chest Id"], "ChestWooden");
}

TEST_F(CacheTest, TheCatalogKeepsItemsWithADefinitionInTheClassOfTheirItemClass)
{
    // An item is kept if its id has any unit definition, and its C++ type then follows the item
    // class text. The two can disagree, which the cannon entry shows, so code using the client
    // item must handle null.
    f.cache.SetCatalog({Item("UnitUserHullJunk", "Hull", kLevels), Item("NotAComponent", "Hull", kLevels),
                        // A weapon definition has this id, so it enters as a hull item with no hull definition.
                        Item("UnitUserWeaponCannon", "Hull", kLevels), Item("UnitUserCaptainBosun", "Captain", kLevels),
                        Item("UnitUserWeaponHarpoon", "Gadget")});
    EXPECT_EQ(f.cache.FindCatalogItem("NotAComponent"), nullptr);
    const auto junk = f.cache.GetCatalogItem<ServerCatalogItemUnitUserHull>("UnitUserHullJunk");
    ASSERT_NE(junk, nullptr);
    EXPECT_NE(junk->hullClientItem(), nullptr);
    EXPECT_EQ(junk->componentCustomData()->rarity, 2);
    EXPECT_GT(junk->GetHealthDisplayValues(1), 0.0f);
    // The typed lookup succeeds because the item class says Hull. Only the joined hull definition
    // is missing, so the display value is 0 instead of a failure.
    const auto cannon = f.cache.GetCatalogItem<ServerCatalogItemUnitUserHull>("UnitUserWeaponCannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->hullClientItem(), nullptr);
    EXPECT_EQ(cannon->GetHealthDisplayValues(1), 0.0f);
    // Counts junk and the cannon. NotAComponent was dropped for lack of a definition.
    EXPECT_EQ(f.cache.GetCatalogItemsOfClass<ServerCatalogItemUnitUserHull>("Hull").size(), 2u);
    const ServerCatalogItem* gadget = f.cache.FindCatalogItem("UnitUserWeaponHarpoon");
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(dynamic_cast<const ServerCatalogItemUnitUserComponent*>(gadget), nullptr)
        << "an unknown class is the base";
    // Asking for the wrong type throws, so a mistaken caller isn't told that the item is absent.
    EXPECT_THROW(f.cache.GetCatalogItem<ServerCatalogItemUnitUserCaptain>("UnitUserHullJunk"), std::logic_error);
}

TEST_F(CacheTest, ABadCatalogFailsTheRefreshAndKeepsTheCachedOne)
{
    // A valid catalog to fall back on. Both refreshes below must fail without replacing it.
    f.cache.SetCatalog({Item("UnitUserHullJunk", "Hull", kLevels)});
    // The same id twice rejects the whole catalog; neither copy wins.
    EXPECT_THROW(
        f.cache.SetCatalog({Item("UnitUserHullJunk", "Hull", kLevels), Item("UnitUserHullJunk", "Hull", kLevels)}),
        ServerDataError);
    EXPECT_THROW(f.cache.SetCatalog({Item("UnitUserHullCaravel", "Hull", R"({"rarity": 1})")}), ServerDataError)
        << "custom data without levels";
    // The old item is still found and the rejected one isn't, so no part of a failed refresh gets
    // through.
    EXPECT_NE(f.cache.FindCatalogItem("UnitUserHullJunk"), nullptr);
    EXPECT_EQ(f.cache.FindCatalogItem("UnitUserHullCaravel"), nullptr);
}

TEST_F(CacheTest, LevelUpsCountTokensAlongTheLevels)
{
    const auto data = ServerJson::ReadText<ServerCatalogItemUnitUserComponentCustomData>(kLevels, "levels");
    struct Case
    {
        int level;
        int tokens;
        int count;
    };
    // From level 1, 35 tokens pay 10 and then 20, which gives two level-ups with 5 left. With 29,
    // only 19 remain after the first step, one short of the second. At level 3 there is no further
    // level, whatever the tokens. At level 2, exactly 20 is enough.
    for (const Case& c : {Case{1, 35, 2}, Case{1, 29, 1}, Case{1, 9, 0}, Case{3, 100, 0}, Case{2, 20, 1}})
        EXPECT_EQ(data.GetAllAvailableLevels(c.level, c.tokens), c.count) << c.level << "/" << c.tokens;
    EXPECT_EQ(data.GetMaxLevel(), 3);
    // A level without an entry costs -1, both past the last level and at level 1. Callers must
    // test for it before comparing or subtracting.
    EXPECT_EQ(data.GetRequiredTokensForLevel(4), -1);
    EXPECT_EQ(data.GetRequiredTokensForLevel(1), -1);
    EXPECT_EQ(data.GetRequiredGoldForLevel(2), 5);

    // A gap in the levels must not be "paid" with a cost of -1.
    const auto gap = ServerJson::ReadText<ServerCatalogItemUnitUserComponentCustomData>(
        R"({"levels": {"2": {"requiredTokens": 1}, "4": {"requiredTokens": 1}}})", "levels");
    // One token pays for level 2, then the count stops at the missing level 3, although 49 tokens
    // remain and level 4 has a price.
    EXPECT_EQ(gap.GetAllAvailableLevels(1, 50), 1);
}

TEST_F(CacheTest, InventoryInstancesCarryTheirLevelAndTokensAndReportNewComponents)
{
    // Only junk gets a catalog entry, so the cannon below is owned but has no level costs.
    f.cache.SetCatalog({Item("UnitUserHullJunk", "Hull", kLevels)});
    // The junk hull has 35 tokens at level 1, which is worth two level-ups with these costs. The
    // cannon has no data and must fall back to level 1 and 0 tokens.
    f.cache.SetInventory({Instance("UnitUserHullJunk", "Hull", {{"level", "1"}, {"tokens", "35"}}),
                          Instance("UnitUserWeaponCannon", "Weapon"), Instance("Banner", "Cosmetic")});
    EXPECT_EQ(f.CountReports("Unit Component Acquired"), 0) << "the first fill reports nothing";
    const auto cannon = f.cache.GetInventoryItem<ServerItemInstanceUnitUserWeapon>("UnitUserWeaponCannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->level(), 1);
    EXPECT_EQ(cannon->tokens(), 0);
    EXPECT_NE(cannon->weaponClientItem(), nullptr);
    EXPECT_EQ(cannon->GetAvailableLevelUpCount(f.cache), 0) << "no catalog item: nothing to level";
    EXPECT_EQ(f.cache.GetAllUnitLevelUpCount("Hull"), 2);
    // An empty class name means no filter by class. The total stays 2 because the cannon adds
    // nothing.
    EXPECT_EQ(f.cache.GetAllUnitLevelUpCount(""), 2);
    EXPECT_EQ(f.cache.GetInventoryItemsOfClass<ServerItemInstance>("").size(), 3u);
    // The type argument filters as well: Banner is a plain instance, not a unit component, so it
    // is left out.
    EXPECT_EQ(f.cache.GetInventoryItemsOfClass<ServerItemInstanceUnitUserComponent>("").size(), 2u);

    // Both the captain and Flag are new, but only the captain is a unit component, so one report
    // is expected. Banner is gone from this answer, and that isn't reported.
    f.cache.SetInventory({Instance("UnitUserHullJunk", "Hull", {{"level", "2"}}),
                          Instance("UnitUserWeaponCannon", "Weapon"), Instance("UnitUserCaptainBosun", "Captain"),
                          Instance("Flag", "Cosmetic")});
    ASSERT_EQ(f.CountReports("Unit Component Acquired"), 1);
    EXPECT_EQ(f.reports.back().properties["Unit Component Id"], "UnitUserCaptainBosun");

    // Text that isn't a number fails the whole refresh; it isn't read as the default level.
    EXPECT_THROW(f.cache.SetInventory({Instance("UnitUserHullJunk", "Hull", {{"level", "two"}})}), ServerDataError);
    EXPECT_THROW(f.cache.SetInventory({Instance("A", "Hull"), Instance("A", "Hull")}), ServerDataError);
    // Still level 2 from the last good fill, so neither failed refresh changed the inventory.
    EXPECT_EQ(f.cache.GetInventoryItem<ServerItemInstanceUnitUserHull>("UnitUserHullJunk")->level(), 2);
}

// The client's battle definitions, by id.
class Definitions final : public IBattleClientDefinitions
{
public:
    // The prefix decides the type, so a test can add plunder battles without touching this class.
    // Nullopt stands for a battle the client doesn't know, which makes the read fail.
    std::optional<eBattleType> GetBattleType(const std::string& battleId) const override
    {
        if (battleId == "BattlePlain")
            return eBattleType::Raid;
        if (battleId.starts_with("BattlePlunder"))
            return eBattleType::Plunder;
        return std::nullopt;
    }
};

TEST_F(CacheTest, TheBattleListRecognisesPlunderEntriesAndJoinsClientDefinitions)
{
    const Definitions definitions;
    // The count key starts with a capital to show that names match in any case. Only the plunder
    // entries carry starScoreRequirements, and an empty array is accepted for one.
    const Json list = Json::parse(R"({
        "BattlesCompleteCount": 4,
        "lands": {"LandA": {"reputationLock": 2}, "LandB": {"reputationLock": 1}},
        "availableBattles": {
            "BattlePlunderA1": {"battleId": "Wrong", "landId": "LandA", "starScoreRequirements": [100, 250, 500]},
            "BattlePlain": {"landId": "LandA", "rewardsToDisplay": [{"id": "CurrencyGold", "type": "VirtualCurrency"}]},
            "BattlePlunderB1": {"landId": "LandB", "starScoreRequirements": []}}})");
    const auto battles = BattleSelectServerData::Read(list, definitions);
    EXPECT_EQ(battles.battlesCompleteCount, 4);
    // The cast shows which type Read created for the entry. Battles are held through the base
    // type, so it gives null for a plain battle.
    const auto* plunder = dynamic_cast<const BattleModePlunderServerData*>(battles.GetBattle("BattlePlunderA1"));
    ASSERT_NE(plunder, nullptr);
    EXPECT_EQ(plunder->battleId, "BattlePlunderA1") << "the key wins over the JSON id";
    // A star is earned on reaching its score, not on passing it: 100 gives one star and 500 gives
    // three, while 499 has passed only 100 and 250. Scores above the last requirement stay at
    // three.
    for (auto [score, stars] : {std::pair{99, 0}, {100, 1}, {499, 2}, {500, 3}, {9000, 3}})
        EXPECT_EQ(plunder->GetStarCountForScore(score), stars) << score;
    EXPECT_EQ(plunder->GetBiggestStarScoreRequirement(), 500);
    const BattleModeServerData* plain = battles.GetBattle("BattlePlain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<const BattleModePlunderServerData*>(plain), nullptr);
    EXPECT_EQ(plain->GetStarCount(), 0);
    // Sorted by key, BattlePlain would come before BattlePlunderA1. The JSON type must therefore
    // keep the order of the text, or this lookup returns the other battle.
    EXPECT_EQ(battles.GetBattleForLand("LandA")->battleId, "BattlePlunderA1") << "the first in the list's order";
    EXPECT_EQ(battles.GetBattlesForLand("LandA").size(), 2u);
    EXPECT_EQ(battles.GetBattleForLand("LandC"), nullptr);
    EXPECT_FALSE(battles.LandContainsBattles("LandC"));
    // The lock of LandA is 2, so level 1 is below it.
    EXPECT_TRUE(battles.IsLandReputationLocked("LandA", 1));
    EXPECT_FALSE(battles.IsLandReputationLocked("LandA", 2)) << "at exactly the lock the land is open";
    EXPECT_TRUE(battles.IsLandReputationLocked("LandC", 99)) << "an unknown land is locked";
}

TEST_F(CacheTest, ABattleTheClientCannotShowFailsTheReadAndKeepsTheCachedList)
{
    const Definitions definitions;
    // Fills the cache with a valid list first. Its count of 1 identifies it at the end of the
    // test.
    f.cache.SetUserBattles(std::make_shared<const BattleSelectServerData>(BattleSelectServerData::Read(
        Json::parse(
            R"({"battlesCompleteCount": 1, "availableBattles": {"BattlePlunderA1": {"starScoreRequirements": [1]}}})"),
        definitions)));
    struct Case
    {
        const char* list;
        const char* fragment;
    };
    // The second row has a client definition, but of type Raid. Its starScoreRequirements make it
    // a plunder entry, and the mismatch is an error.
    const Case cases[] = {
        {R"({"availableBattles": {"BattleUnknown": {"landId": "LandA"}}})",
         "'BattleUnknown' has no client battle definition"},
        {R"({"availableBattles": {"BattlePlain": {"starScoreRequirements": [1]}}})", "no plunder definition"},
    };
    for (const Case& c : cases)
    {
        try
        {
            // Read runs while the argument is being built, so when it throws, SetUserBattles is
            // never entered and the cached list can't change.
            f.cache.SetUserBattles(std::make_shared<const BattleSelectServerData>(
                BattleSelectServerData::Read(Json::parse(c.list), definitions)));
            ADD_FAILURE() << c.list;
        }
        catch (const ServerDataError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
    // A null list is ignored and doesn't clear the cached one.
    f.cache.SetUserBattles(nullptr);
    ASSERT_NE(f.cache.battleSelectData(), nullptr);
    EXPECT_EQ(f.cache.battleSelectData()->battlesCompleteCount, 1);
}

} // namespace
} // namespace sf
