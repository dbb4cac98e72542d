/*
 * Parses requirement entries from JSON and asks them whether a hand-filled player cache meets
 * them. The fixture's SetUp puts reputation, battles, star slots, a loadout and inventory into one
 * cache, and the tests pass that cache to IsFulfilled for a single entry or to
 * AreAllRequirementsMet for a list. Expected answers therefore depend on the values in SetUp, so
 * changing one there can flip rows in the table. Malformed lists are checked apart from the cache,
 * by the text of the ContentError that ReadList throws.
 */
#include "game/progression/RequirementInfo.h"
#include "tests/game/progression/ProgressionFixture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

using testing::Read;

// Answers Plunder whatever the id, so BattleSelectServerData::Read finds a client type for
// BattleA2. With nullopt the read would throw and SetUp would fail before a test body ran.
class NoDefinitionsCheck final : public IBattleClientDefinitions
{
public:
    std::optional<eBattleType> GetBattleType(const std::string&) const override { return eBattleType::Plunder; }
};

// A player three battles in, at reputation 2 with level 1 claimed, one chest locked in slot 0 and a junk hull
// at level 2 in an active loadout with the cannon.
class RequirementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& cache = f.cache;
        cache.SetReputationRoad(Read<ReputationRoadInfo>(
            R"({"levels": {"1": {}, "2": {"xpRequired": 10, "rewards": [{"type": "Star", "amount": 1}]}}})"));
        // The values are xp 5, level 2 and the set of claimed levels, here only level 1. Level 2
        // is reached but unclaimed, which separates the two reputation kinds in the table below.
        cache.SetUserReputationRoad({5, 2, {1}});
        cache.SetStarSystemInfo(Read<StarSystemInfo>(R"({"slotChests": {"ChestWooden": {"requiredStars": 3}}})"));
        // The slot already holds the 3 stars ChestWooden requires but gives no unlock time. The
        // table expects such a slot to count as Locked, not Ready.
        cache.SetUserStarSystemData(Read<UserStarSystemData>(R"({"slots": [{"chestId": "ChestWooden", "stars": 3}]})"));
        // BattleA2 is the one available battle, so it is the next battle of LandA, and LandB has
        // none.
        cache.SetUserBattles(std::make_shared<const BattleSelectServerData>(BattleSelectServerData::Read(
            Json::parse(R"({"battlesCompleteCount": 3, "availableBattles": {"BattleA2": {"landId": "LandA"}}})"),
            NoDefinitionsCheck())));
        cache.SetUnitLoadouts(std::make_shared<const UnitLoadouts>(UnitLoadouts{
            "1",
            {{"1", UnitLoadout("Captain", UnitLoadoutComponents("UnitUserHullJunk", "UnitUserWeaponCannon", "C"))}}}));
        // Instance data is text, so the level is written as "2" and compared as the number 2 by
        // the component level rows.
        cache.SetInventory({SdkItemInstance{"UnitUserHullJunk", "Hull", {{"level", "2"}}}});
    }

    // GoogleTest builds a new fixture object for each test, so a test may change this cache
    // without affecting another.
    testing::CacheFixture f;
};

TEST_F(RequirementTest, EveryKindAnswersFromTheCache)
{
    struct Case
    {
        const char* entry;
        bool fulfilled;
    };
    // The comparison key is "equalType" in some kinds and "_equalType" in others, and the reader
    // rejects the wrong spelling. Missing data has its own answers. LandB has no next battle, so
    // both Equal and NotEqual fail. Slots 3 and -1 don't exist, so Equal fails and NotEqual holds.
    // The unowned UnitUserHullCaravel is below level 3, not above 0 and not equal to 1. Claimed
    // level 9, which the road doesn't have, is expected to count as claimed.
    const Case cases[] = {
        {R"({"$type": "RequirementActiveLoadoutEquipedUnitComponentInfo", "equalType": "Equal", "id": "UnitUserWeaponCannon"})",
         true},
        {R"({"$type": "RequirementActiveLoadoutEquipedUnitComponentInfo", "equalType": "NotEqual", "id": "UnitUserWeaponCannon"})",
         false},
        {R"({"$type": "RequirementActiveLoadoutEquipedUnitComponentInfo", "equalType": "Equal", "id": "UnitUserHullCaravel"})",
         false},
        {R"({"$type": "RequirementBattleCompleteCountInfo", "_equalType": "Equal", "count": 3})", true},
        {R"({"$type": "RequirementBattleCompleteCountInfo", "_equalType": "LessThan", "count": 3})", false},
        {R"({"$type": "RequirementBattleCompleteCountInfo", "_equalType": "GreaterThan", "count": 2})", true},
        {R"({"$type": "RequirementBattleCompleteCountInfo", "_equalType": "NotEqual", "count": 3})", false},
        {R"({"$type": "RequirementBattleNextInfo", "_equalType": "Equal", "landId": "LandA", "battleId": "BattleA2"})",
         true},
        {R"({"$type": "RequirementBattleNextInfo", "_equalType": "NotEqual", "landId": "LandA", "battleId": "BattleA1"})",
         true},
        {R"({"$type": "RequirementBattleNextInfo", "_equalType": "Equal", "landId": "LandB", "battleId": "BattleB1"})",
         false},
        {R"({"$type": "RequirementBattleNextInfo", "_equalType": "NotEqual", "landId": "LandB", "battleId": "BattleB1"})",
         false},
        {R"({"$type": "RequirementReputationLevelClaimedInfo", "equalType": "Equal", "level": 1})", true},
        {R"({"$type": "RequirementReputationLevelClaimedInfo", "equalType": "NotEqual", "level": 2})", true},
        {R"({"$type": "RequirementReputationLevelClaimedInfo", "equalType": "Equal", "level": 9})", true},
        {R"({"$type": "RequirementReputationLevelInfo", "equalType": "Equal", "level": 2})", true},
        {R"({"$type": "RequirementReputationLevelInfo", "equalType": "LessThan", "level": 2})", false},
        {R"({"$type": "RequirementReputationLevelInfo", "equalType": "GreaterThan", "level": 1})", true},
        {R"({"$type": "RequirementStarSystemSlotInfo", "_equalType": "Equal", "slotIndex": 0, "slotState": "Locked", "chestId": "ChestWooden"})",
         true},
        {R"({"$type": "RequirementStarSystemSlotInfo", "_equalType": "Equal", "slotIndex": 0, "slotState": "Ready", "chestId": "ChestWooden"})",
         false},
        {R"({"$type": "RequirementStarSystemSlotInfo", "_equalType": "NotEqual", "slotIndex": 0, "slotState": "Locked", "chestId": "ChestGolden"})",
         true},
        {R"({"$type": "RequirementStarSystemSlotInfo", "_equalType": "Equal", "slotIndex": 3, "slotState": "Locked", "chestId": "ChestWooden"})",
         false},
        {R"({"$type": "RequirementStarSystemSlotInfo", "_equalType": "NotEqual", "slotIndex": 3, "slotState": "Locked", "chestId": "ChestWooden"})",
         true},
        {R"({"$type": "RequirementStarSystemSlotInfo", "_equalType": "NotEqual", "slotIndex": -1, "slotState": "Locked", "chestId": "ChestWooden"})",
         true},
        {R"({"$type": "RequirementUnitComponentLevelInfo", "_equalType": "Equal", "id": "UnitUserHullJunk", "level": 2})",
         true},
        {R"({"$type": "RequirementUnitComponentLevelInfo", "_equalType": "GreaterThan", "id": "UnitUserHullJunk", "level": 2})",
         false},
        {R"({"$type": "RequirementUnitComponentLevelInfo", "_equalType": "LessThan", "id": "UnitUserHullCaravel", "level": 3})",
         true},
        {R"({"$type": "RequirementUnitComponentLevelInfo", "_equalType": "GreaterThan", "id": "UnitUserHullCaravel", "level": 0})",
         false},
        {R"({"$type": "RequirementUnitComponentLevelInfo", "_equalType": "NotEqual", "id": "UnitUserHullCaravel", "level": 1})",
         true},
        {R"({"$type": "RequirementUnitComponentLevelInfo", "_equalType": "Equal", "id": "UnitUserHullCaravel", "level": 1})",
         false},
    };
    for (const Case& c : cases)
    {
        // ReadList takes an array, so the single entry is wrapped in one.
        const RequirementInfoList list = RequirementInfo::ReadList(Json::array({Json::parse(c.entry)}));
        // A fatal check, because list[0] on an empty list would be undefined behaviour.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->IsFulfilled(f.cache), c.fulfilled) << c.entry;
    }
}

// Covers the list helpers: an AND over the entries that is true for no entries, and a lookup by
// requirement type that returns a pointer, or null when the list has no entry of that type.
TEST_F(RequirementTest, AListIsMetWhenEveryEntryIsAndEmptyListsAreMet)
{
    EXPECT_TRUE(RequirementInfo::AreAllRequirementsMet({}, f.cache));
    const auto list = RequirementInfo::ReadList(Json::parse(R"([
        {"$type": "RequirementReputationLevelInfo", "equalType": "Equal", "level": 2},
        {"$type": "RequirementBattleNextInfo", "_equalType": "Equal", "landId": "LandA", "battleId": "BattleA2"}])"));
    EXPECT_TRUE(RequirementInfo::AreAllRequirementsMet(list, f.cache));
    // Fatal, since the next line dereferences the same lookup.
    ASSERT_NE(RequirementInfo::GetFirstInfoOfType<RequirementBattleNextInfo>(list), nullptr);
    EXPECT_EQ(RequirementInfo::GetFirstInfoOfType<RequirementBattleNextInfo>(list)->battleId, "BattleA2");
    EXPECT_EQ(RequirementInfo::GetFirstInfoOfType<RequirementStarSystemSlotInfo>(list), nullptr);
    // Only the level moves from 2 to 3. The battle entry still holds, so the false result shows
    // that one unmet entry is enough to fail the list.
    f.cache.SetUserReputationRoad({0, 3, {1}});
    EXPECT_FALSE(RequirementInfo::AreAllRequirementsMet(list, f.cache));
}

TEST(RequirementReadTest, BadEntriesNameThePlaceAndTheField)
{
    struct Case
    {
        const char* list;
        const char* fragment;
    };
    // The path starts at the list index and goes down to the field when a value is wrong, as in
    // "/requirements/0/level". A misspelt key is reported at the entry itself, with the close
    // spelling as a hint. The last row shows that "3" in quotes isn't converted to an integer, and
    // that the complaint is about level although equalType is left out too.
    const Case cases[] = {
        {R"([{"equalType": "Equal"}])", "/requirements/0: expected an object with a \"$type\""},
        {R"([{"$type": "RequirementNope"}])", "/requirements/0: unknown requirement kind \"RequirementNope\""},
        {R"([{"$type": "RequirementReputationLevelInfo", "equalType": "Sideways"}])",
         "/requirements/0/equalType: unknown value \"Sideways\""},
        {R"([{"$type": "RequirementBattleCompleteCountInfo", "equalType": "Equal"}])",
         "/requirements/0: unknown key \"equalType\" (did you mean \"_equalType\"?)"},
        {R"([{"$type": "RequirementReputationLevelInfo", "level": "3"}])",
         "/requirements/0/level: expected an integer, found a string"},
    };
    for (const Case& c : cases)
    {
        try
        {
            RequirementInfo::ReadList(Json::parse(c.list));
            // Reached only when the read didn't throw. An exception of another type isn't caught
            // below, so GoogleTest reports it as a failure too.
            ADD_FAILURE() << c.list;
        }
        catch (const ContentError& error)
        {
            // Looks for a fragment, so text around it in the message may change without breaking
            // the row.
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace sf
