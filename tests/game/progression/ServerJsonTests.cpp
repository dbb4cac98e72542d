/*
 * Checks how server JSON becomes typed objects and back. The reader is lenient about names,
 * unknown keys and missing keys, but strict about value types and ranges, where it throws a
 * ServerDataError saying where the value was. Rewards add a choice of type: the fields present in
 * an entry decide which class is created for it and for its metadata. The last test writes a
 * reward out and reads it again, so reading and writing must agree on the names.
 */
#include "game/progression/Reward.h"
#include "game/progression/ServerJson.h"
#include "game/progression/StarSystem.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

TEST(ServerJsonTest, NamesMatchInAnyCaseUnknownKeysAreIgnoredAndMissingKeysKeepDefaults)
{
    const auto slot = ServerJson::ReadText<UserStarSystemSlot>(
        R"({"CHESTID": "ChestWooden", "Stars": 2, "somethingNew": [1, 2]})", "slot");
    EXPECT_EQ(slot.chestId(), "ChestWooden");
    EXPECT_EQ(slot.stars(), 2);
    // The key is absent, so the field keeps its default of -1, which can't be mistaken for a timer
    // that has reached 0.
    EXPECT_EQ(slot.remainingUnlockTime(), -1);

    // An exact spelling wins over a case-insensitive one; null keeps the default.
    const auto exact = ServerJson::ReadText<UserStarSystemSlot>(
        R"({"stars": 1, "Stars": 9, "chestId": null, "remainingUnlockTime": 5})", "slot");
    EXPECT_EQ(exact.stars(), 1);
    EXPECT_EQ(exact.chestId(), "");
    EXPECT_EQ(exact.remainingUnlockTime(), 5);
}

TEST(ServerJsonTest, BadValuesFailTheReadNamingWhere)
{
    struct Case
    {
        const char* text;
        const char* fragment;
    };
    // The first two numbers lie one step outside each end of the 32-bit range and must fail, not
    // wrap around. The path joins keys and indexes with dots, as in "slots.[0].stars". Text that
    // can't be parsed has no path, so only the reason is checked.
    const Case cases[] = {
        {R"({"slots": [{"stars": 2147483648}]})", "slots.[0].stars: 2147483648 is outside the 32-bit range"},
        {R"({"slots": [{"stars": -2147483649}]})", "outside the 32-bit range"},
        {R"({"slots": [{"chestId": 5}]})", "slots.[0].chestId: expected a string"},
        {R"({"slots": {"a": 1}})", "slots: expected an array"},
        {R"(not json)", "the text is not JSON"},
    };
    for (const Case& c : cases)
    {
        try
        {
            ServerJson::ReadText<UserStarSystemData>(c.text, "GetUserStarSystem");
            ADD_FAILURE() << c.text << " was read";
        }
        catch (const ServerDataError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
    // The largest value still inside the range, to show that the limit itself is accepted.
    EXPECT_EQ(ServerJson::ReadText<UserStarSystemData>(R"({"slots": [{"stars": 2147483647}]})", "x").slots[0].stars(),
              2147483647);
}

TEST(ServerJsonTest, RewardsAreReadAsResultsOnlyWithNewBalanceAndDroptablesGetMetadataByName)
{
    // The lists mix complete entries with odd ones: a kind given as a number, a bare 7 and a key
    // in capitals. The odd entries must not fail the whole answer.
    const auto response = ServerJson::ReadText<RewardsResponse>(R"({
        "requestedRewards": [
            {"id": "", "type": "Droptable", "metadata": {"type": "Token", "minPulls": 2, "maxPulls": 3,
                "minTokens": 5, "maxTokens": 10, "chancePercentage": 100, "rarity": 1}},
            {"id": "", "type": "Droptable", "metadata": {"id": "CurrencyGold", "type": "VirtualCurrency", "maxPulls": 4}},
            {"id": "", "type": 1, "metadata": {"type": "Token"}},
            7,
            {"id": "CurrencyGold", "TYPE": "VirtualCurrency", "amount": 50}
        ],
        "actualRewards": [
            {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 60, "newBalance": 160, "bonusApplied": true},
            {"id": "", "type": "Star", "amount": 3}
        ]})",
                                                                "RewardsResponse");
    // Skipping the 7 closes the gap, so the gold reward written fifth is found at index 3.
    ASSERT_EQ(response.requestedRewards.size(), 4u) << "the non-object entry is skipped";
    // Metadata of kind Token becomes the derived class that carries the token range. The currency
    // entry below gets the plain base class.
    const auto* tokens =
        dynamic_cast<const UnitComponentDroptableMetadata*>(response.requestedRewards[0]->metadata.get());
    ASSERT_NE(tokens, nullptr);
    EXPECT_EQ(tokens->maxTokens, 10);
    const DroptableMetadata* plain = response.requestedRewards[1]->droptableMetadata();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<const UnitComponentDroptableMetadata*>(plain), nullptr);
    EXPECT_EQ(plain->type, eRewardType::VirtualCurrency);
    // The number is still understood as a kind. Only the metadata is lost.
    EXPECT_EQ(response.requestedRewards[2]->type, eRewardType::Droptable);
    EXPECT_EQ(response.requestedRewards[2]->metadata, nullptr) << "a kind given as a number gets no metadata";
    EXPECT_EQ(response.requestedRewards[3]->type, eRewardType::VirtualCurrency);

    // Picks out the entries that were created as results, which the presence of newBalance
    // decides.
    const auto results = RewardResultsOf(response.actualRewards);
    ASSERT_EQ(results.size(), 1u) << "the star entry has no newBalance, so it is a plain reward";
    EXPECT_EQ(results[0]->newBalance, 160);
    EXPECT_TRUE(results[0]->bonusApplied);
    // This lookup covers plain rewards too, so it finds the star entry that RewardResultsOf left
    // out.
    ASSERT_NE(response.GetResultFor(eRewardType::Star), nullptr);
    EXPECT_EQ(response.GetResultFor(eRewardType::Star)->amount, 3);
    EXPECT_EQ(response.GetResultFor(eRewardType::Token), nullptr);
}

TEST(ServerJsonTest, RewardsWriteTheirKindByName)
{
    const auto reward = ServerJson::ReadText<RewardPtr>(
        R"({"id": "", "type": "Droptable", "metadata": {"id": "", "type": "Token", "minPulls": 1, "maxPulls": 2,
            "chancePercentage": 50, "rarity": 2, "minTokens": 3, "maxTokens": 4}})",
        "reward");
    const Json written = reward->ToJson();
    EXPECT_EQ(written["type"], "Droptable");
    EXPECT_EQ(written["metadata"]["type"], "Token");
    EXPECT_EQ(written["metadata"]["rarity"], 2);
    // Compares the second writing with the first, so a field that is written but not read back
    // would show up as a difference.
    const auto again = ServerJson::ReadText<RewardPtr>(written.dump(), "reward");
    EXPECT_EQ(again->ToJson(), written);
}

} // namespace
} // namespace sf
