/*
 * Covers the way from launch options to a prepared battle: who is in the room, what the seed
 * decides, and which requests are refused. A BattleLauncher takes the catalog, the battle
 * definitions and optionally a battle list, and Prepare turns options into users, a server battle
 * and the data the battle starts from. The fixture fills static unit and bot tables before each
 * test. Tests that need a battle the repository doesn't have add one to copies of the definitions
 * and offer it in a list of its own.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Json.h"
#include "game/launcher/BattleLauncher.h"
#include "game/progression/BattleSelectServerData.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattleDefs.h"
#include "tests/game/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

constexpr const char* kOnboarding2 = "BattlePlunderJorosRestOnboarding2Info";

// The repository's unit definitions and battle definitions, and a few bot names.
class BattleLauncherTest : public ::testing::Test
{
protected:
    BattleLauncherTest() : catalog(AssetCatalog::FindDefaultRoot())
    {
        // UnitAssets is given the address of this fixture's member, which is why the destructor
        // takes it back before the catalog is destroyed.
        UnitAssets::SetCatalog(&catalog);
        UnitDefs::LoadInfos();
        // More names than the two bots of a three-user battle need, so the draw has a choice and
        // both can be called differently.
        UserDefs::SetBotLoadoutNames({"Anne", "Mary", "Jack", "Ned", "Grace"});
        defs = BattleDefs::Load(catalog);
    }
    ~BattleLauncherTest() override { UnitAssets::SetCatalog(nullptr); }

    // Sets only the battle and the seed. The user count is left alone, so the battle's own count
    // applies unless a test overrides it.
    static BattleLaunchOptions Options(const std::string& battleId, std::uint64_t seed = 1)
    {
        BattleLaunchOptions options;
        options.battleId = battleId;
        options.seed = seed;
        return options;
    }

    // Definitions with one extra battle read from `record`, offered by a cached list.
    std::pair<std::shared_ptr<const BattleDefs>, std::shared_ptr<BattleSelectServerData>>
    WithExtraBattle(const char* record, std::shared_ptr<BattleModeServerData> entry) const
    {
        // Copies the list of pointers, so the shared `defs` stays as loaded and the definitions
        // themselves aren't duplicated.
        std::vector<std::shared_ptr<const BattleModeClientData>> battles = defs->battleDatas();
        battles.push_back(BattleDefs::ReadBattle(Json::parse(record), "test battle"));
        auto extended = BattleDefs::Make(std::move(battles), defs->rulesetDatas());
        auto list = std::make_shared<BattleSelectServerData>();
        // The list holds this one battle and nothing else. `entry` must not be null, and its
        // `battleId` must equal the record's `_id`, since that id is what links the offer to its
        // definition.
        list->availableBattles.emplace_back(entry->battleId, entry);
        return {extended, list};
    }

    // Flattens a room to one "name:hull/weapon/captain" string per user. The order of users is
    // kept, so two rooms compare equal only if each seat matches.
    static std::vector<std::string> Loadouts(const BattleLaunch& launch)
    {
        std::vector<std::string> parts;
        for (const auto& user : launch.users)
        {
            const UnitLoadoutComponents& c = user->unitLoadout().components;
            parts.push_back(user->loadoutName() + ":" + c.hullId() + "/" + c.weaponId() + "/" + c.captainId());
        }
        return parts;
    }

    AssetCatalog catalog;
    std::shared_ptr<const BattleDefs> defs;
};

TEST_F(BattleLauncherTest, FillsTheRoomWithThePlayerFirstAndBotsUpToTheUserCount)
{
    const BattleLauncher launcher(catalog, defs);
    BattleLaunchOptions options = Options(kOnboarding2);
    // Changes who steers, not who is who: user 0 is still the local player, as the last two checks
    // of this test show.
    options.isAutopilot = true;
    const BattleLaunch launch = launcher.Prepare(options);

    // Three comes from the battle, as the options name no count. It's an ASSERT because the lines
    // below index up to users[2].
    ASSERT_EQ(launch.users.size(), 3u);
    EXPECT_TRUE(launch.users[0]->IsPlayer(options.localUserId));
    // The options carry no loadout of their own, so the player gets the default one.
    EXPECT_EQ(launch.users[0]->unitLoadout().components.hullId(), BattleLauncher::DefaultPlayerLoadout().hullId());
    for (std::size_t i = 1; i < launch.users.size(); ++i)
        EXPECT_FALSE(launch.users[i]->IsPlayer(options.localUserId));
    EXPECT_NE(launch.users[1]->loadoutName(), launch.users[2]->loadoutName());
    ASSERT_NE(launch.initialiseData, nullptr);
    EXPECT_EQ(launch.initialiseData->battleData()->userDatas().size(), 3u);
    EXPECT_EQ(launch.serverBattle->GetStarCount(), 3);
    // The player's ship sails under AI, the flag carried into what its ship is built from.
    const WorldUnitUserData ship = launch.users[0]->ToWorldUnitUserData(options.localUserId);
    EXPECT_TRUE(ship.isLocalPlayer);
    EXPECT_EQ(ship.GetWorldControlType(), eWorldUnitControlType::AI);
}

TEST_F(BattleLauncherTest, TheSeedDecidesTheBots)
{
    const BattleLauncher launcher(catalog, defs);
    // Both rooms come from the same launcher, so this also shows that no random state is carried
    // from one Prepare to the next.
    EXPECT_EQ(Loadouts(launcher.Prepare(Options(kOnboarding2, 5))),
              Loadouts(launcher.Prepare(Options(kOnboarding2, 5))));
    std::vector<std::vector<std::string>> rooms;
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
        rooms.push_back(Loadouts(launcher.Prepare(Options(kOnboarding2, seed))));
    // Counts the rooms equal to the first, itself included. Six would mean that the seed has no
    // effect; a few repeats are fine, as two seeds may draw alike. The cast matches the signed
    // type that `std::count` returns.
    EXPECT_NE(std::count(rooms.begin(), rooms.end(), rooms.front()), static_cast<long>(rooms.size()))
        << "six seeds drew the same bots";
}

TEST_F(BattleLauncherTest, AUserCountOfOneIsThePlayerAlone)
{
    BattleLaunchOptions options = Options(kOnboarding2);
    // Overrides the battle's own count, which the first test shows to be 3.
    options.userCount = 1;
    EXPECT_EQ(BattleLauncher(catalog, defs).Prepare(options).users.size(), 1u);
}

TEST_F(BattleLauncherTest, ForcedBotPartsGoToTheBotOfTheirIndex)
{
    auto entry = std::make_shared<BattleModePlunderServerData>();
    entry->battleId = "BattleForcedTest";
    entry->clientBattleType = eBattleType::Plunder;
    entry->starScoreRequirements = {10};
    // The player has seat 0, so forced entry 0 belongs to users[1] and entry 1 to users[2]. The
    // first entry names only a captain, the second only a hull and a weapon; what an entry leaves
    // out isn't checked.
    const auto [extended, list] = WithExtraBattle(R"({"$type": "BattleModePlunderClientData", "_id": "BattleForcedTest",
        "_arenaArtSceneAssetId": "World/Arenas/LandJorosRest/Art", "_arenaContentSceneAssetId": "World/Arenas/LandJorosRest/Content",
        "_userCount": 3, "_respawnType": "Countdown", "_endCondition": ["CollectedAllStars"], "_countdownTimer": 0,
        "_forcedBotLoadoutComponents": [{"_captain": "UnitUserCaptainAdmiral"}, {"_hull": "UnitUserHullGalleon", "_weapon": "UnitUserWeaponMortar"}]})",
                                                  entry);
    // Several seeds, because with one alone a random draw could happen to give the forced parts.
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
    {
        const BattleLaunch launch = BattleLauncher(catalog, extended, list).Prepare(Options("BattleForcedTest", seed));
        ASSERT_EQ(launch.users.size(), 3u);
        EXPECT_EQ(launch.users[1]->unitLoadout().components.captainId(), "UnitUserCaptainAdmiral");
        EXPECT_EQ(launch.users[2]->unitLoadout().components.hullId(), "UnitUserHullGalleon");
        EXPECT_EQ(launch.users[2]->unitLoadout().components.weaponId(), "UnitUserWeaponMortar");
    }
}

TEST_F(BattleLauncherTest, RefusesWhatItCannotStartAndSaysWhy)
{
    // The base server type, paired below with the base client type: a battle of no particular
    // mode. Its arena paths are ordinary ones, so the mode is what gets it refused.
    auto raid = std::make_shared<BattleModeServerData>();
    raid->battleId = "BattleRaidTest";
    const auto [raidDefs, raidList] = WithExtraBattle(R"({"$type": "BattleModeClientData", "_id": "BattleRaidTest",
        "_arenaArtSceneAssetId": "World/Arenas/LandJorosRest/Art", "_arenaContentSceneAssetId": "World/Arenas/LandJorosRest/Content"})",
                                                      raid);
    auto lost = std::make_shared<BattleModePlunderServerData>();
    lost->battleId = "BattleLostArenaTest";
    lost->clientBattleType = eBattleType::Plunder;
    // Only the art scene is missing; the content scene is one the other tests use. The message has
    // to name the path that failed.
    const auto [lostDefs, lostList] =
        WithExtraBattle(R"({"$type": "BattleModePlunderClientData", "_id": "BattleLostArenaTest",
        "_arenaArtSceneAssetId": "World/Arenas/Nowhere/Art", "_arenaContentSceneAssetId": "World/Arenas/LandJorosRest/Content",
        "_endCondition": ["CollectedAllStars"]})",
                        lost);
    // `list` is null where a case needs no made-up battle. `message` is a fragment of the expected
    // error text.
    struct Case
    {
        const char* what;
        std::shared_ptr<const BattleDefs> defs;
        std::shared_ptr<const BattleSelectServerData> list;
        BattleLaunchOptions options;
        const char* message;
    };
    BattleLaunchOptions noUsers = Options(kOnboarding2);
    // Zero is an explicit request for nobody and must be refused, unlike a count left unset, which
    // falls back to the battle's.
    noUsers.userCount = 0;
    const std::vector<Case> cases = {
        {"unknown id", defs, nullptr, Options("BattleNoSuch"), "no battle \"BattleNoSuch\" in the battle list"},
        {"no world screen", raidDefs, raidList, Options("BattleRaidTest"), "has no world screen"},
        {"missing arena", lostDefs, lostList, Options("BattleLostArenaTest"), "\"World/Arenas/Nowhere/Art\""},
        {"no users", defs, nullptr, noUsers, "at least 1 user"},
    };
    for (const Case& c : cases)
    {
        // A plain EXPECT_THROW would not look at the message. If Prepare returns, ADD_FAILURE
        // records it and the loop goes on to the next case; an exception of another type isn't
        // caught here and fails the test.
        try
        {
            BattleLauncher(catalog, c.defs, c.list).Prepare(c.options);
            ADD_FAILURE() << c.what << ": no error";
        }
        catch (const BattleLaunchError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(BattleLauncherTest, TheTitleDataOffersEveryBattleOfEveryLand)
{
    const std::vector<std::string> ids = BattleLauncher(catalog, defs).BattleIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "BattlePlunderJorosRestOnboarding1Info");
    // Checked in one direction: each definition must be offered. An offered id without a
    // definition would not be noticed here.
    for (const auto& definition : defs->battleDatas())
        EXPECT_NE(std::find(ids.begin(), ids.end(), definition->id()), ids.end()) << definition->id();
}

TEST_F(BattleLauncherTest, AFirstRunOpensJorosRestsFirstBattleOrFallsBackToTheHub)
{
    const auto offered = BattleLauncher(catalog, defs).titleBattleList();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(BattleLauncher::FirstRunBattleId(*offered), "BattlePlunderJorosRestOnboarding1Info");

    // A copy, so the erasing below leaves the launcher's own list whole. The entries are shared
    // pointers and are only dropped, not changed.
    BattleSelectServerData elsewhere = *offered;
    std::erase_if(elsewhere.availableBattles,
                  [](const auto& entry) { return entry.second->landId == BattleLauncher::kFirstRunLandId; });
    // Makes sure the nullopt below comes from the missing land and not from an empty list, which
    // is tried separately at the end.
    ASSERT_FALSE(elsewhere.availableBattles.empty());
    LogCapture log;
    EXPECT_EQ(BattleLauncher::FirstRunBattleId(elsewhere), std::nullopt);
    // Counted before the call with the empty list, so that whatever that call logs can't alter the
    // number.
    EXPECT_EQ(log.Errors("opening the hub instead"), 1);
    EXPECT_EQ(BattleLauncher::FirstRunBattleId(BattleSelectServerData{}), std::nullopt) << "an empty list too";
}

} // namespace
} // namespace sf
