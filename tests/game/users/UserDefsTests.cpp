/*
 * Checks how bot users are drawn from pools of parts and names, the form of guid text, the
 * acceptance of a policy in a user's save, and the loading of characters and bot names from
 * content files. The bot tests depend on a name list held statically in UserDefs, which their
 * fixture fills before each test and empties after it. The character tests go in a fixed order:
 * register the info types, write the files, put a catalog over them, then load.
 */
#include "game/content/Guid.h"
#include "game/users/CharacterDefs.h"
#include "game/users/UserDefs.h"
#include "game/users/UserInfoTypes.h"
#include "tests/game/content/ContentTestFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace sf
{
namespace
{

class BotUserTest : public ::testing::Test
{
protected:
    // The list is static and outlives the fixture, so TearDown empties it to keep these names out
    // of other tests.
    void SetUp() override { UserDefs::SetBotLoadoutNames({"Salty Finn", "Iron Bess", "Red Morgan"}); }
    void TearDown() override { UserDefs::SetBotLoadoutNames({}); }

    // The 7 is the balanced level, which comes back as the text "7" in the custom data of the
    // drawn parts.
    BotUserPools pools{{"HullSloop", "HullBrig"}, {"WeaponCannon", "WeaponMortar"}, {"CaptainAnne"}, 7};
    RandomSource::Engine random{42};
};

TEST_F(BotUserTest, NamesSkipTheTakenOnesAndRunOutToNothing)
{
    // Two of the three names are taken, so each draw must give the third. A single draw could hit
    // it by luck, hence the 30.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(UserDefs::GetRandomBotUserData(pools, nullptr, {"Salty Finn", "Red Morgan"}, random).loadoutName,
                  "Iron Bess");
    EXPECT_EQ(
        UserDefs::GetRandomBotUserData(pools, nullptr, {"Salty Finn", "Red Morgan", "Iron Bess"}, random).loadoutName,
        std::nullopt);

    // Each drawn name is taken before the next draw. At most two of the three are taken at any
    // call, so there is a name to dereference.
    std::vector<std::string> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(*UserDefs::GetRandomBotUserData(pools, nullptr, taken, random).loadoutName);
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), 3u) << "a room never repeats a name";
}

TEST_F(BotUserTest, PartsComeFromThePoolsAtTheBalancedLevelUnlessForced)
{
    // Only the captain is forced, to an id the pool does not hold; hull and weapon are left empty
    // and still come from the pools.
    BotForcedLoadout onlyCaptain;
    onlyCaptain.captainId = "CaptainForced";
    std::set<std::string> hulls;
    std::set<std::string> userIds;
    for (int i = 0; i < 40; ++i)
    {
        const BotUserData bot = UserDefs::GetRandomBotUserData(pools, &onlyCaptain, {}, random);
        EXPECT_EQ(bot.captain.itemId, "CaptainForced");
        EXPECT_TRUE(bot.weapon.itemId == "WeaponCannon" || bot.weapon.itemId == "WeaponMortar");
        hulls.insert(bot.hull.itemId);
        // The forced captain is in this list too: forcing an id does not change the level it gets.
        for (const BotUserComponent* part : {&bot.hull, &bot.weapon, &bot.captain})
            EXPECT_EQ(part->customData, (std::map<std::string, std::string>{{"level", "7"}}));
        EXPECT_TRUE(Guid::IsGuidText(bot.userId)) << bot.userId;
        userIds.insert(bot.userId);
    }
    // Both hulls must turn up within the 40 draws, so the hull is really drawn and not just the
    // first of the pool.
    EXPECT_EQ(hulls, (std::set<std::string>{"HullSloop", "HullBrig"}));
    EXPECT_EQ(userIds.size(), 40u) << "every bot is someone new";
}

TEST(GuidTest, VersionFourLowerCaseText)
{
    const std::string guid = Guid::NewGuidText();
    EXPECT_TRUE(Guid::IsGuidText(guid)) << guid;
    // In the 8-4-4-4-12 layout the third group starts at 8 + 1 + 4 + 1 = 14, the version digit,
    // and the fourth at 14 + 4 + 1 = 19, the variant digit.
    EXPECT_EQ(guid[14], '4');
    EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
    EXPECT_NE(Guid::NewGuidText(), guid);
    // Refused for its upper case alone; the next one has the right digits but no hyphens.
    EXPECT_FALSE(Guid::IsGuidText("0B5E3C1A-2F4D-4A6B-9C8D-7E6F5A4B3C2D"));
    EXPECT_FALSE(Guid::IsGuidText("0b5e3c1a2f4d4a6b9c8d7e6f5a4b3c2d"));
}

TEST(UserPolicyTest, AcceptingIsSeenAtOnceAndMarksTheSave)
{
    UserSaveData user;
    EXPECT_FALSE(UserDefs::IsPolicyAccepted(&user, eUserPolicyType::PrivacyPolicy));
    UserDefs::AcceptPolicy(&user, eUserPolicyType::PrivacyPolicy);
    EXPECT_TRUE(UserDefs::IsPolicyAccepted(&user, eUserPolicyType::PrivacyPolicy));
    EXPECT_TRUE(user.isMarkedForSave());
    // A null user counts as not having accepted.
    EXPECT_FALSE(UserDefs::IsPolicyAccepted(nullptr, eUserPolicyType::PrivacyPolicy));
}

class CharacterDefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterUserInfoTypes(InfoTypeRegistry::shared());
        folder.Write("b.json", R"({"id": "CharacterB", "portraitReference": ""})");
        folder.Write("a.json", R"({"id": "CharacterA"})");
        folder.Write("names.json", R"(["Salty Finn", "Iron Bess"])");
    }

    ContentTestFolder folder;
};

TEST_F(CharacterDefsTest, CharactersKeepCatalogOrderAndMissingIdsGiveNothing)
{
    // B stands before A on purpose: a list sorted by id or by path would come out the other way
    // round.
    folder.Use(R"([
        {"key": "Characters/B", "path": "b.json", "type": "Data", "labels": ["CharacterInfo"]},
        {"key": "Characters/A", "path": "a.json", "type": "Data", "labels": ["CharacterInfo"]},
        {"key": "BotLoadoutNames", "path": "names.json", "type": "Text"}
    ])");
    CharacterDefs::LoadInfos();
    EXPECT_EQ(CharacterDefs::characterIds(), (std::vector<std::string>{"CharacterB", "CharacterA"}));
    ASSERT_NE(CharacterDefs::GetCharacterInfo("CharacterA"), nullptr);
    EXPECT_EQ(CharacterDefs::GetCharacterInfo("CharacterA")->id(), "CharacterA");
    EXPECT_EQ(CharacterDefs::GetCharacterInfo("CharacterZ"), nullptr);

    UserDefs::LoadInfos();
    EXPECT_EQ(UserDefs::botLoadoutNames(), (std::vector<std::string>{"Salty Finn", "Iron Bess"}));
}

TEST_F(CharacterDefsTest, TwoCharactersWithOneIdStopTheLoad)
{
    // Key and path differ from the first character's; only the id inside the file clashes, and
    // that is enough to throw.
    folder.Write("a2.json", R"({"id": "CharacterA"})");
    folder.Use(R"([
        {"key": "Characters/A", "path": "a.json", "type": "Data", "labels": ["CharacterInfo"]},
        {"key": "Characters/A2", "path": "a2.json", "type": "Data", "labels": ["CharacterInfo"]}
    ])");
    EXPECT_THROW(CharacterDefs::LoadInfos(), ContentError);
}

} // namespace
} // namespace sf
