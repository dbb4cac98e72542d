// The backend client against the real game server on loopback: a new player's first session from login to
// a claimed reputation level, with the cache checked against what the server holds after every step.
#include "game/server/EmbeddedBackend.h"
#include "tests/game/server/ServerTestFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>

namespace sf::testing
{
namespace
{

using namespace std::chrono_literals;

// ServerFixture supplies the client under test, `server`, and the recorded `popups`; this class
// adds a backend with its own database and a clock that both sides read. An ASSERT inside a helper
// below leaves just that helper, so the test itself carries on after a failed step.
class BackendJourneyTest : public ServerFixture
{
protected:
    // The order matters: the folder must exist before the database file is placed in it, and the
    // backend must have started before the client can be given its url.
    void SetUp() override
    {
        ServerFixture::SetUp();
        folder = TestTempFolder("saltfire-journey");
        std::filesystem::create_directories(folder);
        // One clock for both sides, moved by hand: chest timers pass without waiting.
        UtcClock::SetNowForTesting([this] { return UtcClock::TimePoint(std::chrono::milliseconds(nowMs.load())); });
        EmbeddedBackend::Settings settings;
        settings.titleId = ServerController::titleId();
        settings.databaseFile = folder / "backend.db";
        settings.contentDir = AssetCatalog::FindDefaultRoot() / "backend";
        settings.rngSeed = 11;
        // The backend answers off the test's thread while the test waits in a blocking request,
        // which is why nowMs is atomic.
        settings.nowMs = [this] { return nowMs.load(); };
        backend = EmbeddedBackend::Start(settings);
        server->Connect(backend->url());
        // The same id at both logins is what lets the second one find the first one's player.
        server->SetCustomIdSource([] { return std::string("1b4e28ba-2fa1-41d2-883f-0016d3cca427"); });
    }
    // Undone from the client outwards: the SDK is dropped while its backend still runs, and the
    // backend is gone before its database file is deleted with the folder.
    void TearDown() override
    {
        server->UseSdk(nullptr);
        backend.reset();
        // The installed clock captures this fixture, so it must not outlive it.
        UtcClock::SetNowForTesting({});
        std::filesystem::remove_all(folder);
        ServerFixture::TearDown();
    }

    // What the server holds, read past the client.
    Json Read(const std::string& function)
    {
        // Needs a logged-in player, since both the id and the token come from currentPlayer().
        httplib::Client client(backend->url());
        const Json body = {{"name", function},
                           {"parameters", {{"playerId", server->currentPlayer()->playerId}}},
                           {"generateEvent", true}};
        const auto response =
            client.Post("/v1/functions/execute", {{"X-Entity-Token", server->currentPlayer()->entityToken}},
                        body.dump(), "application/json");
        // An httplib result is empty when no response came back, so it is tested before the
        // status. Throwing ends the test at once instead of comparing the cache with nothing.
        if (!response || response->status != 200)
            throw std::runtime_error("the server did not answer " + function);
        return Json::parse(response->body)["result"];
    }
    // The inventory has its own endpoint, opened with the session ticket instead of the entity
    // token, and its answer is not wrapped in a result.
    Json Inventory()
    {
        httplib::Client client(backend->url());
        const auto response = client.Post(
            "/v1/inventory", {{"X-Session-Ticket", server->currentPlayer()->sessionTicket}}, "{}", "application/json");
        if (!response || response->status != 200)
            throw std::runtime_error("the server did not answer the inventory");
        return Json::parse(response->body);
    }

    // The lists are compared in one direction, from the server to the cache. Checking the sizes
    // first closes the other direction: with equal counts, distinct ids and every server entry
    // found, the cache has no room for an extra one.
    void ExpectCacheMatchesServer(const std::string& step)
    {
        SCOPED_TRACE(step);
        const ServerCachedData& cache = server->cachedData();
        const Json inventory = Inventory();
        ASSERT_EQ(cache.GetInventoryItemsOfClass<ServerItemInstance>("").size(), inventory["items"].size());
        for (const Json& item : inventory["items"])
        {
            const auto component =
                cache.GetInventoryItem<ServerItemInstanceUnitUserComponent>(item["itemId"].get<std::string>());
            ASSERT_NE(component, nullptr) << item.dump();
            // The server keeps level and tokens as text, so the cached numbers are turned into
            // text for the comparison.
            EXPECT_EQ(std::to_string(component->level()), item["customData"]["level"].get<std::string>());
            EXPECT_EQ(std::to_string(component->tokens()), item["customData"]["tokens"].get<std::string>());
        }
        // The same gold under two names: the client's currency id and the server's short code.
        EXPECT_EQ(cache.GetCurrencyAmount("CurrencyGold"), inventory["currencies"]["GD"].get<int>());

        const Json reputation = Read("GetUserReputationData");
        EXPECT_EQ(cache.userReputationRoad()->currentLevel(), reputation["currentLevel"].get<int>());
        EXPECT_EQ(cache.userReputationRoad()->currentXp(), reputation["currentXp"].get<int>());
        EXPECT_EQ(cache.userReputationRoad()->claimedLevels(), reputation["claimedLevels"].get<std::vector<int>>());

        const Json slots = Read("GetUserStarSystem")["slots"];
        // Has to be an ASSERT, because the loop below indexes the cached slots by the server's
        // count.
        ASSERT_EQ(cache.userStarSystemData()->slots.size(), slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i)
        {
            EXPECT_EQ(cache.userStarSystemData()->slots[i].chestId(), slots[i]["chestId"].get<std::string>());
            EXPECT_EQ(cache.userStarSystemData()->slots[i].stars(), slots[i]["stars"].get<int>());
        }

        const Json battles = Read("GetUserBattles");
        EXPECT_EQ(cache.battleSelectData()->battlesCompleteCount, battles["battlesCompleteCount"].get<int>());
        ASSERT_EQ(cache.battleSelectData()->availableBattles.size(), battles["availableBattles"].size());
        for (const auto& [id, battle] : battles["availableBattles"].items())
            EXPECT_NE(cache.battleSelectData()->GetBattle(id), nullptr) << id;

        EXPECT_EQ(cache.unitLoadouts()->activeLoadoutKey,
                  Read("GetUnitLoadouts")["activeLoadoutKey"].get<std::string>());
    }

    // Plays the land's next battle with a score worth every star.
    void CompleteNextBattle()
    {
        // A dynamic_cast of a null pointer yields null, so the one check below covers both a land
        // with no battle and a battle of another kind.
        const auto* battle = dynamic_cast<const BattleModePlunderServerData*>(
            server->cachedData().battleSelectData()->GetBattleForLand("LandJorosRest"));
        ASSERT_NE(battle, nullptr);
        // The third value is the number of players, the fourth the score and the sixth the
        // position: a lone player in first place who reaches the highest star requirement exactly.
        const auto rewards =
            Play(server->CompleteBattle({battle->battleId, 2, 1, battle->GetBiggestStarScoreRequirement(),
                                         battle->GetBiggestStarScoreRequirement(), 1, 0, 0}));
        ASSERT_NE(rewards, nullptr);
        ASSERT_NE(rewards->GetResultFor(eRewardType::Star), nullptr);
    }

    // Unlocks, waits out and opens the chest in slot 0.
    void OpenFirstChest()
    {
        const StarSystemInfo* info = server->cachedData().starSystemInfo().get();
        ASSERT_EQ(server->cachedData().userStarSystemData()->slots.at(0).state(info), eStarSystemSlotState::Locked);
        ASSERT_TRUE(Play(server->TryUnlockStarSystemSlot(0)));
        // Fetched after the unlock, since its answer replaces the cached slots. The reference is
        // not used past the claim, which refreshes them again.
        const UserStarSystemSlot& slot = server->cachedData().userStarSystemData()->slots.at(0);
        EXPECT_EQ(slot.state(info), eStarSystemSlotState::Unlocking);
        // Moves the shared clock by exactly the wait that is left: with 900 seconds to go, nowMs
        // grows by 900,000. Both sides then see the same moment.
        nowMs +=
            std::chrono::duration_cast<std::chrono::milliseconds>(slot.GetUnlockDateTime() - UtcClock::Now()).count();
        EXPECT_EQ(slot.state(info), eStarSystemSlotState::Ready) << "ready on the client's clock with no new read";
        const RewardResults results = Play(server->ClaimStarSystemChest(0));
        EXPECT_FALSE(results.empty());
    }

    std::filesystem::path folder;
    // In milliseconds, as the backend takes them. OpenFirstChest is the one place that moves it,
    // so time stands still in the other steps.
    std::atomic<std::int64_t> nowMs{1'800'000'000'000};
    std::unique_ptr<EmbeddedBackend> backend;
};

// The steps build on what the earlier ones left on the server and cannot be reordered: a battle
// has to fill the slot before a chest can be opened, and battles and chests pay for the claim and
// the level-up.
TEST_F(BackendJourneyTest, ANewPlayersFirstSessionKeepsTheCacheInStepWithTheServer)
{
    Play(server->Login());
    // The message is built only when the check fails, so front() is not reached on an empty list.
    ASSERT_TRUE(popups.empty()) << popups.front().titleTextId;
    EXPECT_NE(server->cachedData().chestInfo(), nullptr);
    EXPECT_NE(server->cachedData().FindCatalogItem("UnitUserHullVikingLongship"), nullptr);
    ExpectCacheMatchesServer("login");

    CompleteNextBattle();
    ExpectCacheMatchesServer("first battle");
    OpenFirstChest();
    ExpectCacheMatchesServer("first chest");

    // Battles and chests until the road's level 2 is reached and some component can be levelled.
    auto levellable = [&]() -> std::string
    {
        // Looks for a component with tokens for a further level and enough gold for the next one,
        // so a component at level 1 is priced at level 2. Gives its id, or an empty string when
        // none qualifies. Items without a catalog entry or with other custom data are passed over.
        const ServerCachedData& cache = server->cachedData();
        for (const auto& component : cache.GetInventoryItemsOfClass<ServerItemInstanceUnitUserComponent>(""))
        {
            const auto* item = cache.FindCatalogItem(component->id());
            const auto* costs =
                item ? dynamic_cast<const ServerCatalogItemUnitUserComponentCustomData*>(item->customData()) : nullptr;
            if (costs && component->GetAvailableLevelUpCount(cache) > 0 &&
                cache.GetCurrencyAmount("CurrencyGold") >= costs->GetRequiredGoldForLevel(component->level() + 1))
                return component->id();
        }
        return {};
    };
    // Stops once both goals hold and after 12 rounds at the latest, so rewards that come too
    // slowly end in the checks below instead of an endless loop.
    for (int round = 0; round < 12 && (server->cachedData().currentReputationLevel() < 2 || levellable().empty());
         ++round)
    {
        CompleteNextBattle();
        // OpenFirstChest insists on a locked slot, so in any other state the round ends with the
        // battle alone.
        if (server->cachedData().userStarSystemData()->slots.at(0).state(server->cachedData().starSystemInfo().get()) ==
            eStarSystemSlotState::Locked)
            OpenFirstChest();
    }
    ExpectCacheMatchesServer("battles and chests");

    ASSERT_GE(server->cachedData().currentReputationLevel(), 2);
    const RewardResults claimed = Play(server->ClaimReputationLevel(2));
    EXPECT_FALSE(claimed.empty());
    EXPECT_TRUE(
        server->cachedData().userReputationRoad()->IsLevelClaimed(*server->cachedData().reputationRoadInfo(), 2));
    ExpectCacheMatchesServer("reputation level 2 claimed");

    // Asked again after the claim, whose rewards may have changed the tokens and the gold.
    const std::string component = levellable();
    ASSERT_FALSE(component.empty()) << "no component earned enough tokens";
    // The number is copied and the item looked up again afterwards, because the level-up refreshes
    // the inventory and may replace the object.
    const int before = server->cachedData().GetInventoryItem<ServerItemInstanceUnitUserComponent>(component)->level();
    Play(server->LevelUpUnitComponent(component));
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(server->cachedData().GetInventoryItem<ServerItemInstanceUnitUserComponent>(component)->level(),
              before + 1);
    ExpectCacheMatchesServer("component levelled up");

    // A second login finds the same player.
    const std::string playerId = server->currentPlayer()->playerId;
    Play(server->Login());
    EXPECT_EQ(server->currentPlayer()->playerId, playerId);
    EXPECT_TRUE(popups.empty());
}

} // namespace
} // namespace sf::testing
