/*
 * Checks that the repository content loads, that hidden records cannot be read back by key, and
 * that inconsistent content is refused with an error naming the record. The broken cases work on a
 * copy of the content folder: Reset restores it, Edit changes one JSON file through a callback,
 * and LoadError returns the message, which is searched for an expected fragment. Chest rotation is
 * checked on the unmodified content.
 */
#include "backend/core/Content.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace sf::backend::test
{
namespace
{

TEST(ContentTest, RepositoryContentLoadsAndServesOnlyPublicRecords)
{
    const Content content = Content::Load(ContentFolder());
    for (const std::string& key : Content::PublicTitleDataKeys())
    {
        const std::string* text = content.TitleDataText(key);
        ASSERT_NE(text, nullptr) << key;
        // With exceptions turned off, parse returns a discarded value for bad text, so a failure
        // is reported together with its key.
        EXPECT_FALSE(Json::parse(*text, nullptr, false).is_discarded()) << key;
    }
    // Records kept from clients and a name that does not exist give the same answer, a null
    // pointer.
    for (const char* hidden : {"BattleInfo", "StarSystemRules", "StarterKit", "Catalog Main", "Nope"})
    {
        EXPECT_EQ(content.TitleDataText(hidden), nullptr) << hidden;
    }
    EXPECT_TRUE(Json::parse(*content.TitleDataText("StartUpConfig")).contains("supportedClientVersions"));
}

// Copies the repository content, lets a case break one file, and loads the copy.
class BrokenContentTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }

    // Removes the copy before making it again, because a recursive copy without an overwrite
    // option fails on files that already exist. It also drops files an earlier edit changed.
    void Reset()
    {
        std::filesystem::remove_all(_folder.path() / "backend");
        std::filesystem::copy(ContentFolder(), _folder.path() / "backend", std::filesystem::copy_options::recursive);
    }

    void Edit(const std::string& relative, const std::function<void(Json&)>& edit)
    {
        const auto path = _folder.path() / "backend" / relative;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        Json json = Json::parse(text.str());
        edit(json);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadError reads it.
        std::ofstream(path) << json.dump(1);
    }

    // Empty when the load succeeds. No expected fragment is found in an empty string, so content
    // that loads by mistake fails its case.
    std::string LoadError()
    {
        try
        {
            Content::Load(_folder.path() / "backend");
        }
        catch (const TitleContentError& error)
        {
            return error.what();
        }
        return {};
    }

    TempFolder _folder;
};

TEST_F(BrokenContentTest, RefusesInconsistentContentNamingTheRecord)
{
    struct Case
    {
        const char* file;
        std::function<void(Json&)> edit;
        const char* named;
    };
    // Each edit leaves valid JSON and breaks one rule of the content, such as a reference to an
    // unknown id, a gap in the levels or a missing field. The gold cost of 3,000,000,000 is above
    // 2,147,483,647, the largest int32.
    const std::vector<Case> cases{
        {"server/BattleInfo.json",
         [](Json& j) {
             j["lands"][0]["battles"][0]["starScoreRequirements"] = {90, 40};
         },
         "BattleInfo battle \"BattlePlunderJorosRestOnboarding1Info\""},
        {"server/BattleInfo.json",
         [](Json& j) { j["lands"][1]["battles"][0]["battleId"] = "BattlePlunderJorosRest1Info"; },
         "duplicate battle id"},
        {"server/BattleInfo.json", [](Json& j) { j["lands"][1]["reputationLock"] = 99; },
         "BattleInfo land \"LandFireLands\""},
        {"title-data/StarSystemInfo.json",
         [](Json& j) {
             // The entry itself is complete; what is wrong is that ChestInfo has no chest of that
             // id.
             j["slotChests"]["ChestMissing"] = {{"requiredStars", 3}, {"unlockTimeSeconds", 1}};
         },
         "slot chest \"ChestMissing\": is not a chest of ChestInfo"},
        {"server/StarSystemRules.json", [](Json& j) { j["rotation"].push_back("ChestUnknown"); }, "StarSystemRules"},
        {"title-data/ReputationRoad.json", [](Json& j) { j["levels"].erase("5"); }, "without gaps"},
        {"title-data/ReputationRoad.json",
         [](Json& j) { j["levels"]["2"]["rewards"] = Json::parse(R"([{"id":"","type":"Star","amount":1}])"); },
         "ReputationRoad level \"2\""},
        {"catalog/Main.json", [](Json& j) { j["items"][0]["customData"]["rarity"] = 0; },
         "item \"UnitUserHullVikingLongship\": rarity"},
        {"catalog/Main.json", [](Json& j) { j["items"][0]["customData"].erase("levels"); }, "\"levels\""},
        {"catalog/Main.json",
         [](Json& j) { j["items"][1]["customData"]["levels"]["2"]["requiredGold"] = 3000000000LL; }, "not an int32"},
        {"title-data/ChestInfo.json",
         [](Json& j) {
             j["chests"]["ChestWooden"]["rewards"].push_back(
                 Json::parse(R"({"id":"ChestSilver","type":"Chest","amount":1})"));
         },
         "chest \"ChestWooden\": a Chest reward is not allowed"},
        {"title-data/ChestInfo.json", [](Json& j) { j["chests"]["ChestWooden"]["rewards"][0]["id"] = "CurrencyGems"; },
         "unknown VirtualCurrency id \"CurrencyGems\""},
        {"title-data/ChestInfo.json", [](Json& j) { j["chests"]["ChestWooden"]["assetId"] = "ChestWood"; }, "assetId"},
        {"server/StarterKit.json", [](Json& j) { j["loadouts"][0]["hull"] = "UnitUserHullGalleon"; },
         "StarterKit: loadout"},
        {"title-data/StartUpConfig.json", [](Json& j) { j.erase("supportedClientVersions"); }, "StartUpConfig"},
    };
    for (const Case& c : cases)
    {
        // Without a fresh copy the damage of earlier cases would remain, and their errors could
        // hide the one expected here.
        Reset();
        Edit(c.file, c.edit);
        const std::string error = LoadError();
        EXPECT_NE(error.find(c.named), std::string::npos) << "expected \"" << c.named << "\" in: " << error;
    }
}

TEST_F(BrokenContentTest, EveryBadFileIsNamedUnderItsFolder)
{
    // Opening for writing empties the file, which then ends in the middle of an object. With the
    // file removed below, two files are bad at once, and one message must name both, so loading
    // cannot stop at the first.
    std::ofstream(_folder.path() / "backend/title-data/ChestInfo.json") << "{\"chests\": ";
    std::filesystem::remove(_folder.path() / "backend/server/BattleInfo.json");
    const std::string error = LoadError();
    EXPECT_NE(error.find((_folder.path() / "backend").string()), std::string::npos) << error;
    EXPECT_NE(error.find("ChestInfo: title-data/ChestInfo.json is not valid JSON"), std::string::npos) << error;
    EXPECT_NE(error.find("BattleInfo: cannot read server/BattleInfo.json"), std::string::npos) << error;
}

TEST(ContentTest, ChestRotationAfterTheFirstChests)
{
    const Content content = Content::Load(ContentFolder());
    // First chests, then the rotation wrapping around.
    EXPECT_EQ(content.ChestForSlot(0), "ChestStarter");
    // The expected ids follow the chest order in the repository content, so changing the rotation
    // there means changing them here.
    EXPECT_EQ(content.ChestForSlot(1), "ChestWooden");
    EXPECT_EQ(content.ChestForSlot(4), "ChestWooden");
    EXPECT_EQ(content.ChestForSlot(5), "ChestGolden");
    EXPECT_EQ(content.ChestForSlot(6), "ChestWooden");
}

} // namespace
} // namespace sf::backend::test
