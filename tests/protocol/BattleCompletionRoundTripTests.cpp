// A finished battle from its score record through the client's "CompleteBattle" request to what the service
// reads and stores: the values keep their meaning and the bytes on the wire stay as peers know them.
#include "backend/functions/FunctionParams.h"
#include "game/server/ServerRequests.h"
#include "game/world/battle/BattlePlunderData.h"
#include "protocol/BattleCompletion.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

constexpr const char* kBattleId = "BattlePlunderJorosRestOnboarding2Info";

// Three ships, the player second by score, so that score, position and user count all differ.
std::shared_ptr<BattlePlunderData> ThreeShipBattle()
{
    // The scores add up to 300 + 180 + 20 = 500 for the team, with 180 for the player, who comes
    // second of three.
    auto server = std::make_shared<BattleModePlunderServerData>();
    server->battleId = kBattleId;
    std::vector<std::shared_ptr<BattleUserData>> users;
    for (const char* id : {"bot-a", "player", "bot-b"})
        users.push_back(std::make_shared<BattleUserData>(id, UnitLoadout(id, {})));
    auto battle = std::make_shared<BattlePlunderData>(server, users);
    battle->AddScoreForUser("bot-a", 300);
    battle->AddScoreForUser("player", 180);
    battle->AddScoreForUser("bot-b", 20);
    battle->SetDeathsForUser("player", 2);
    battle->SetEndCondition(eBattlePlunderEndCondition::CountdownTimerExpired);
    return battle;
}

// Builds the JSON through the client's own request class, so the tests cover its real field names
// and order. The player id is passed apart because the completion does not carry one.
Json RequestFor(const protocol::BattleCompletion& completion, const std::string& playerId)
{
    CompleteBattleRequest request;
    request.playerId = playerId;
    request.completion = completion;
    return request.ToJson();
}

TEST(BattleCompletionRoundTripTest, TheRequestSendsFourValuesAsPeersReadThemAndTheServiceReadsThemBack)
{
    const auto completion = ThreeShipBattle()->GetCompleteData("player");
    ASSERT_TRUE(completion.has_value());
    // In order: battle, end condition, users, team score, the player's score, position and deaths.
    // Position and deaths are both 2 here; the read-back below tells them apart, as position stays
    // 2 and deaths turn to 0.
    EXPECT_EQ(*completion, (protocol::BattleCompletion{
                               kBattleId, static_cast<int>(eBattlePlunderEndCondition::CountdownTimerExpired), 3, 500,
                               180, 2, 2, 0}));

    const Json params = RequestFor(*completion, "player-1");
    // The comparison is on the text, so key order and spacing count. The keys are not in
    // alphabetical order, which means the JSON type has to keep the order in which they were
    // added. The score sent is the team's 500, not the player's 180.
    EXPECT_EQ(params.dump(), R"({"playerId":"player-1","battleId":"BattlePlunderJorosRestOnboarding2Info",)"
                             R"("score":500,"position":2,"numberOfPlayers":3})");

    const protocol::BattleCompletion read = protocol::ReadCompleteBattleParams(backend::FunctionParams(params));
    EXPECT_EQ(read, (protocol::BattleCompletion{kBattleId, 0, 3, 500, 0, 2, 0, 0}))
        << "only what was sent comes back; the rest stays on the client";
}

TEST(BattleCompletionRoundTripTest, TheServiceStoresWhatTheClientSent)
{
    using namespace backend::test;
    // Declared first and so destroyed last, after the service that takes over the store kept in
    // it.
    TempFolder folder;
    std::string reason;
    auto store = OpenTestStore(eStoreKind::Sqlite, folder, reason);
    ASSERT_NE(store, nullptr) << reason;
    backend::BackendSettings settings = TestBackend::DefaultSettings();
    // Two battles are completed back to back, which a minimum wait between them would get in the
    // way of.
    settings.minSecondsBetweenBattles = 0;
    // The store is moved into the service, so later reads go through service.store().
    TestBackend service(std::move(store), settings);
    const backend::LoginResult player = service.Login("round-trip");
    // The first onboarding battle opens the second, whose three ships this battle has.
    service.Call(player, protocol::kCompleteBattle,
                 RequestFor({"BattlePlunderJorosRestOnboarding1Info", 0, 1, 10, 10, 1, 0, 0}, player.playerId));

    const auto completion = ThreeShipBattle()->GetCompleteData("player");
    ASSERT_TRUE(completion.has_value());
    const Json params = RequestFor(*completion, player.playerId);
    const Json result = service.Call(player, protocol::kCompleteBattle, params);
    // An error code would mean the battle was refused, and the rows read below would then belong
    // to the first battle.
    ASSERT_FALSE(result.contains("CustomErrorCode")) << result.dump();

    service.store().Read(
        [&](backend::StoreTransaction& tx)
        {
            // Both battles can share one completion time. The second sort key settles that,
            // because "Onboarding2" sorts after "Onboarding1", so the row is the second battle
            // either way.
            const backend::SqlRows battles =
                tx.Query("SELECT battle_id, score_sent, position, number_of_players FROM battle_results WHERE "
                         "player_id = ? ORDER BY completed_at DESC, battle_id DESC LIMIT 1",
                         {player.playerId});
            ASSERT_EQ(battles.size(), 1u);
            EXPECT_EQ(battles[0].Text(0), completion->battleId);
            EXPECT_EQ(battles[0].Int(1), completion->teamScore);
            EXPECT_EQ(battles[0].Int(2), completion->playerPosition);
            EXPECT_EQ(battles[0].Int(3), completion->numberOfUsers);

            const backend::SqlRows grants = tx.Query("SELECT request_json FROM grant_log WHERE player_id = ? AND "
                                                     "source = ? ORDER BY rowid DESC LIMIT 1",
                                                     {player.playerId, protocol::kCompleteBattle});
            ASSERT_EQ(grants.size(), 1u);
            // params is const, so the expected text is made from a copy. The log has its own
            // player_id column, and its JSON leaves the id out while keeping the other keys in the
            // order sent.
            Json sent = params;
            sent.erase("playerId");
            EXPECT_EQ(grants[0].Text(0), sent.dump()) << "the grant log keeps the request as it always has";
        });
}

} // namespace
} // namespace sf
