/*
 * Runs the server functions through a test backend, on SQLite and on Postgres, and checks their
 * answers, error codes and stored rows. The fixture logs in one player, and its helpers act for
 * that player: Call returns the answer as JSON, Give sets up resources through the debug function,
 * and Gold and Count read back the effect. Tests pass time by advancing the backend's fake clock.
 * The last two tests build their own backend or executor to check who may use debug rewards and
 * how a function result with a reserved key is handled.
 */
#include "backend/core/Accounts.h"
#include "backend/functions/ServerFunctions.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace sf::backend::test
{
namespace
{

// An empty string stands for success, which is why tests compare with "" and the threaded tests
// count empty codes.
std::string Code(const Json& result)
{
    return result.is_object() && result.contains("CustomErrorCode") ? result["CustomErrorCode"].get<std::string>() : "";
}

// Every function against a real store of each kind, on a fake clock, with debug rewards open to all so that
// cases can set up a player quickly.
class ServerFunctionsTest : public ::testing::TestWithParam<eStoreKind>
{
protected:
    void SetUp() override
    {
        std::string reason;
        auto store = OpenTestStore(GetParam(), _folder, reason);
        if (!store)
        {
            // A store kind that cannot be opened here skips its tests instead of failing them. The
            // skip leaves SetUp at once, and GoogleTest then does not run the test body, so the
            // null _backend is not used.
            GTEST_SKIP() << reason;
        }
        BackendSettings settings = TestBackend::DefaultSettings();
        settings.debugRewards = eDebugRewards::All;
        // The backend takes ownership of the store; tests reach it afterwards through
        // _backend->store().
        _backend = std::make_unique<TestBackend>(std::move(store), settings);
        _player = _backend->Login("player-one");
    }

    Json Call(const std::string& name, Json parameters = Json::object())
    {
        return _backend->Call(_player, name, std::move(parameters));
    }

    // The ASSERT returns from this helper only. The calling test goes on, with the failure
    // recorded and the answer printed.
    void Give(const std::string& type, const std::string& id, int amount)
    {
        // Json::array makes the single reward a list of one object, the shape the function
        // expects.
        const Json result = Call("DebugGiveUserRewards",
                                 {{"rewards", Json::array({Json{{"id", id}, {"type", type}, {"amount", amount}}})}});
        ASSERT_EQ(Code(result), "") << result.dump();
    }

    Json CompleteBattle(const std::string& battleId, int score, int position, int players)
    {
        return Call("CompleteBattle",
                    {{"battleId", battleId}, {"score", score}, {"position", position}, {"numberOfPlayers", players}});
    }

    // Reads the balance from the inventory endpoint, so it also proves that the endpoint agrees
    // with the functions. If GD were missing, the conversion from null would throw, so an expected
    // 0 is a balance really listed.
    std::int64_t Gold()
    {
        const ApiResponse inventory =
            _backend->Post("/v1/inventory", "{}", {{"x-session-ticket", _player.sessionTicket}});
        return Json::parse(inventory.body)["currencies"]["GD"].get<std::int64_t>();
    }

    // The SQL needs one placeholder, which is bound to the player's id, and a number in its first
    // column. A COUNT query yields a row even when nothing matches, so taking row 0 works for an
    // expected zero.
    std::int64_t Count(const std::string& sql)
    {
        std::int64_t count = 0;
        _backend->store().Read([&](StoreTransaction& tx) { count = tx.Query(sql, {_player.playerId})[0].Int(0); });
        return count;
    }

    TempFolder _folder;
    std::unique_ptr<TestBackend> _backend;
    LoginResult _player;
};

TEST_P(ServerFunctionsTest, ParametersAreReadStrictly)
{
    struct Case
    {
        const char* function;
        Json parameters;
    };
    // Nothing is converted or filled in. The text "2" does not pass for a number, 2.5 is not
    // rounded, 3,000,000,000 does not fit an int32, and a loadout key sent as the number 1 is not
    // turned into text. Missing fields, null, and an object where a list is expected give the same
    // code.
    const std::vector<Case> cases{
        {"ClaimReputationLevel", Json::object()},
        {"ClaimReputationLevel", {{"level", "2"}}},
        {"ClaimReputationLevel", {{"level", 2.5}}},
        {"ClaimReputationLevel", {{"level", 3'000'000'000LL}}},
        {"SetUnitLoadoutName", {{"unitLoadoutKey", "1"}}},
        {"SetUnitLoadoutName", {{"unitLoadoutKey", 1}, {"name", "x"}}},
        {"CompleteBattle", {{"battleId", "BattlePlunderJorosRestOnboarding1Info"}, {"score", 1}, {"position", 1}}},
        {"UnlockStarSystemSlot", {{"slotIndex", nullptr}}},
        {"DebugGiveUserRewards", {{"rewards", Json::object()}}},
        {"GetUnitLoadouts", {{"playerId", 7}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Code(Call(c.function, c.parameters)), "InvalidParameters")
            << c.function << " " << c.parameters.dump();
    }
}

TEST_P(ServerFunctionsTest, LoadoutsCanBeActivatedEquippedAndRenamed)
{
    const Json initial = Call("GetUnitLoadouts");
    EXPECT_EQ(initial["activeLoadoutKey"], "1");
    EXPECT_EQ(initial["loadouts"]["1"]["components"]["weapon"], "UnitUserWeaponCannon");
    EXPECT_EQ(Call("SetActiveUnitLoadout", {{"activeUnitLoadoutKey", "1"}})["activeLoadoutKey"], "1");
    EXPECT_EQ(Code(Call("SetActiveUnitLoadout", {{"activeUnitLoadoutKey", "2"}})), "LoadoutNotFound");

    struct Equip
    {
        const char* loadout;
        const char* component;
        const char* code;
    };
    // Three separate refusals: the loadout does not exist, the component is unknown, and the
    // component exists but the player has none.
    for (const Equip& e : {Equip{"9", "UnitUserWeaponCannon", "LoadoutNotFound"},
                           Equip{"1", "UnitUserWeaponNoSuchThing", "ComponentNotFound"},
                           Equip{"1", "UnitUserWeaponFlamethrower", "ComponentNotOwned"}})
    {
        EXPECT_EQ(
            Code(Call("SetUnitLoadoutComponent", {{"unitLoadoutKey", e.loadout}, {"unitComponentId", e.component}})),
            e.code)
            << e.component;
    }
    // One token is enough to own the component, so the call refused just above now succeeds.
    Give("Token", "UnitUserWeaponFlamethrower", 1);
    const Json equipped =
        Call("SetUnitLoadoutComponent", {{"unitLoadoutKey", "1"}, {"unitComponentId", "UnitUserWeaponFlamethrower"}});
    // The slot comes from the item class: the weapon changes, the hull stays.
    EXPECT_EQ(equipped["loadouts"]["1"]["components"]["weapon"], "UnitUserWeaponFlamethrower");
    EXPECT_EQ(equipped["loadouts"]["1"]["components"]["hull"], "UnitUserHullVikingLongship");
}

TEST_P(ServerFunctionsTest, LoadoutNamesAreCheckedByCodePoints)
{
    struct Case
    {
        std::string name;
        bool accepted;
        // Empty means that an accepted name is expected back exactly as it was sent.
        std::string stored;
    };
    // Length is counted in code points after trimming. Twelve two-byte letters take 24 bytes and
    // pass, while the 13 letters of ThirteenChars are refused. The padded TwelveChars is 17
    // characters as sent but 11 once its outer spaces are gone. Tab, DEL and the two-byte control
    // character U+0085 are refused, and markup is kept as plain text.
    const std::vector<Case> cases{
        {"", false},
        {"    ", false},
        {"Sea Wolf", true},
        {"  Sea Wolf  ", true, "Sea Wolf"},
        {"   TwelveChars   ", true, "TwelveChars"},
        {"<b>Bold</b>", true},
        {"\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85\xC3\x85", true},
        {"ThirteenChars", false},
        {"tab\there", false},
        {"nel\xC2\x85", false},
        {"del\x7F", false},
    };
    for (const Case& c : cases)
    {
        const Json result = Call("SetUnitLoadoutName", {{"unitLoadoutKey", "1"}, {"name", c.name}});
        if (c.accepted)
        {
            EXPECT_EQ(result["loadouts"]["1"]["name"], c.stored.empty() ? c.name : c.stored) << c.name;
        }
        else
        {
            EXPECT_EQ(Code(result), "InvalidName") << c.name;
        }
    }
    EXPECT_EQ(Code(Call("SetUnitLoadoutName", {{"unitLoadoutKey", "2"}, {"name", "x"}})), "LoadoutNotFound");
    // Overlong and surrogate encodings are not valid UTF-8.
    EXPECT_FALSE(IsValidLoadoutName("\xC0\xAF"));
    // These three bytes would decode to the surrogate U+D800. The pair above is a slash spread
    // over two bytes, where UTF-8 allows only the one-byte form.
    EXPECT_FALSE(IsValidLoadoutName("\xED\xA0\x80"));
}

TEST_P(ServerFunctionsTest, LevelUpChecksThenSpendsTokensAndGold)
{
    const auto levelUp = [&](const char* id) { return Call("LevelUpUnitComponent", {{"unitComponentId", id}}); };
    // The codes show the order of the checks: ownership first, then tokens, then gold.
    EXPECT_EQ(Code(levelUp("UnitUserHullGalleon")), "ComponentNotOwned");
    EXPECT_EQ(Code(levelUp("UnitUserHullVikingLongship")), "InsufficientTokens");
    Give("Token", "UnitUserHullVikingLongship", 10);
    // The refusal must leave the ten tokens alone, or the next attempt would fail for lack of
    // tokens instead of succeeding.
    EXPECT_EQ(Code(levelUp("UnitUserHullVikingLongship")), "InsufficientGold");
    Give("VirtualCurrency", "CurrencyGold", 60);
    const Json done = levelUp("UnitUserHullVikingLongship");
    // Level 2 costs 10 tokens and 50 gold, so 10 tokens and 60 gold leave 0 and 10.
    EXPECT_EQ(done["level"], 2);
    EXPECT_EQ(done["tokens"], 0);
    EXPECT_EQ(done["goldBalance"], 10);
    EXPECT_EQ(Gold(), 10);

    Give("Token", "UnitUserHullVikingLongship", 5000);
    Give("VirtualCurrency", "CurrencyGold", 500000);
    // Eight more steps lead from level 2 to level 10, the last one; a further attempt is refused
    // however many resources remain.
    for (int level = 3; level <= 10; ++level)
    {
        EXPECT_EQ(levelUp("UnitUserHullVikingLongship")["level"], level);
    }
    EXPECT_EQ(Code(levelUp("UnitUserHullVikingLongship")), "MaxLevelReached");
    // The inventory shows the same level and what is left of the tokens.
    const ApiResponse inventory = _backend->Post("/v1/inventory", "{}", {{"x-session-ticket", _player.sessionTicket}});
    const Json items = Json::parse(inventory.body)["items"];
    const auto longship = std::find_if(items.begin(), items.end(),
                                       [](const Json& item) { return item["itemId"] == "UnitUserHullVikingLongship"; });
    ASSERT_NE(longship, items.end()) << inventory.body;
    EXPECT_EQ((*longship)["customData"]["level"], "10");
    // The eight costs add up to 1723, which leaves 3277 of the 5000 tokens. The first level-up had
    // used up the earlier ten, so they play no part. Custom data holds its numbers as text, hence
    // to_string.
    EXPECT_EQ((*longship)["customData"]["tokens"], std::to_string(5000 - (20 + 40 + 80 + 120 + 180 + 270 + 405 + 608)));
}

TEST_P(ServerFunctionsTest, ReputationLevelsAreClaimedOnceWhenReached)
{
    const Json initial = Call("GetUserReputationData");
    EXPECT_EQ(initial, Json::parse(R"({"currentXp":0,"currentLevel":1,"claimedLevels":[1]})"));
    // Levels 11 and 0 lie outside the road and are not found, while level 2 exists but still lacks
    // its XP. Level 1 counts as claimed from the creation of the account.
    EXPECT_EQ(Code(Call("ClaimReputationLevel", {{"level", 11}})), "LevelNotFound");
    EXPECT_EQ(Code(Call("ClaimReputationLevel", {{"level", 0}})), "LevelNotFound");
    EXPECT_EQ(Code(Call("ClaimReputationLevel", {{"level", 2}})), "LevelNotReached");
    EXPECT_EQ(Code(Call("ClaimReputationLevel", {{"level", 1}})), "LevelAlreadyClaimed");
    // 100 XP is enough for level 2, so the claim refused above now goes through.
    Give("Xp", "ReputationXp", 100);
    const Json claimed = Call("ClaimReputationLevel", {{"level", 2}});
    EXPECT_EQ(claimed["requestedRewards"][0]["id"], "UnitUserWeaponFlamethrower");
    EXPECT_EQ(claimed["actualRewards"][0]["amount"], 5);
    // The player had no tokens of this weapon, so the new balance equals the amount granted.
    EXPECT_EQ(claimed["actualRewards"][0]["newBalance"], 5);
    EXPECT_EQ(Code(Call("ClaimReputationLevel", {{"level", 2}})), "LevelAlreadyClaimed");
    EXPECT_EQ(Call("GetUserReputationData")["claimedLevels"], Json::parse("[1, 2]"));
}

TEST_P(ServerFunctionsTest, OnboardingBattlesAdvanceLandsAndFillTheFirstSlot)
{
    struct Step
    {
        const char* battle;
        int score;
        int players;
        // The battle Joros Rest must offer after the step. It stays the same in the last step,
        // because a battle in the Fire Lands does not move Joros Rest on.
        const char* nextJorosRest;
    };
    // The scripted first-run path: three Joros Rest battles unlock the Fire Lands, whose first battle follows.
    const std::vector<Step> steps{
        {"BattlePlunderJorosRestOnboarding1Info", 140, 1, "BattlePlunderJorosRestOnboarding2Info"},
        {"BattlePlunderJorosRestOnboarding2Info", 700, 3, "BattlePlunderJorosRestOnboarding3Info"},
        {"BattlePlunderJorosRestOnboarding3Info", 700, 3, "BattlePlunderJorosRest1Info"},
        {"BattlePlunderFireLandsOnboarding1Info", 3000, 3, "BattlePlunderJorosRest1Info"}};
    const Json before = Call("GetUserBattles");
    EXPECT_EQ(before["battlesCompleteCount"], 0);
    EXPECT_TRUE(before["availableBattles"].contains("BattlePlunderFireLandsOnboarding1Info")); // listed while locked
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        // The number of players is also passed as the position, so the player comes last: third of
        // three, or first when alone.
        const Json result = CompleteBattle(steps[i].battle, steps[i].score, steps[i].players, steps[i].players);
        ASSERT_EQ(Code(result), "") << steps[i].battle << ": " << result.dump();
        const Json& actual = result["rewardsResponse"]["actualRewards"];
        // The checks below index three rewards in a fixed order, stars, XP and gold, so a
        // different count stops the test here.
        ASSERT_EQ(actual.size(), 3u);
        EXPECT_EQ(actual[0]["type"], "Star");
        EXPECT_EQ(actual[0]["amount"], 3);
        EXPECT_EQ(actual[1]["type"], "Xp");
        EXPECT_EQ(actual[2]["type"], "VirtualCurrency");
        const Json& battles = result["battlesUpdateResponse"];
        EXPECT_EQ(battles["battlesCompleteCount"], static_cast<int>(i + 1));
        EXPECT_TRUE(battles["availableBattles"].contains(steps[i].nextJorosRest)) << battles.dump();
        EXPECT_EQ(battles["availableBattles"][steps[i].nextJorosRest]["rewardsToDisplay"][0]["type"], "Xp");
    }
    const Json slots = Call("GetUserStarSystem")["slots"];
    // Four battles of three stars give twelve in all, yet slot 0 shows 3: it is full, and further
    // stars do not raise its count. The -1 means that its unlock has not been started.
    EXPECT_EQ(slots[0]["chestId"], "ChestStarter");
    EXPECT_EQ(slots[0]["stars"], 3);
    EXPECT_EQ(slots[0]["remainingUnlockTime"], -1);
}

TEST_P(ServerFunctionsTest, CompleteBattleRefusesWhatWasNotOffered)
{
    struct Case
    {
        const char* battle;
        int score;
        int position;
        int players;
        const char* code;
    };
    // Each row breaks one condition for a new player. The first onboarding battle is for one
    // player, so 0 and 2 players are refused, and positions must lie between 1 and the number of
    // players. Clamping is not switched on here, so a score of 1001 is refused just like
    // 2,000,000,000.
    const std::vector<Case> cases{
        {"BattleNope", 10, 1, 1, "BattleNotFound"},
        {"BattlePlunderJorosRestOnboarding2Info", 10, 1, 1, "BattleNotAvailable"},
        {"BattlePlunderFireLandsOnboarding1Info", 10, 1, 1, "LandLocked"},
        {"BattlePlunderJorosRestOnboarding1Info", 10, 1, 0, "InvalidNumberOfPlayers"},
        {"BattlePlunderJorosRestOnboarding1Info", 10, 1, 2, "InvalidNumberOfPlayers"},
        {"BattlePlunderJorosRestOnboarding1Info", 10, 0, 1, "InvalidPosition"},
        {"BattlePlunderJorosRestOnboarding1Info", 10, 2, 1, "InvalidPosition"},
        {"BattlePlunderJorosRestOnboarding1Info", -1, 1, 1, "InvalidScore"},
        {"BattlePlunderJorosRestOnboarding1Info", 1001, 1, 1, "InvalidParameters"},
        {"BattlePlunderJorosRestOnboarding1Info", 2'000'000'000, 1, 1, "InvalidParameters"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Code(CompleteBattle(c.battle, c.score, c.position, c.players)), c.code) << c.battle;
    }
    // Refused battles leave neither a result row nor progress.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM battle_results WHERE player_id = ?"), 0);
    EXPECT_EQ(Call("GetUserBattles")["battlesCompleteCount"], 0);
}

TEST_P(ServerFunctionsTest, ScoreIsClampedWhenSetAndTheMvpBonusNeedsCompany)
{
    // Alone in first place: no bonus. Score far above maxScore, clamping on: three stars, flagged in the audit.
    _backend->settings().clampScoreOverMax = true;
    // The same battle and score are refused in the previous test; the clamp setting alone turns
    // the refusal into a result.
    const Json alone = CompleteBattle("BattlePlunderJorosRestOnboarding1Info", 2'000'000'000, 1, 1);
    const Json& aloneGold = alone["rewardsResponse"]["actualRewards"][2];
    EXPECT_EQ(aloneGold["amount"], 60);
    EXPECT_EQ(aloneGold["bonusApplied"], false);
    // The stored result is marked, so a clamped score can still be told apart from one that was
    // earned.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM battle_results WHERE player_id = ? AND flags = 'scoreClamped'"), 1);

    // First of three players, so the bonus applies. The requested rewards keep the amount before
    // the bonus, the actual rewards the amount paid.
    const Json first = CompleteBattle("BattlePlunderJorosRestOnboarding2Info", 450, 1, 3);
    const Json& requestedGold = first["rewardsResponse"]["requestedRewards"][2];
    const Json& actualGold = first["rewardsResponse"]["actualRewards"][2];
    EXPECT_EQ(requestedGold["amount"], 40);
    EXPECT_EQ(actualGold["amount"], 48); // 40 + ceil(40 * 20%)
    EXPECT_EQ(actualGold["bonusApplied"], true);
    // 60 from the battle played alone plus 48 from this one, so the bonus reached the balance and
    // not just the answer.
    EXPECT_EQ(Gold(), 108);
}

TEST_P(ServerFunctionsTest, ZeroStarBattlesGiveNoStarOrGold)
{
    const Json result = CompleteBattle("BattlePlunderJorosRestOnboarding1Info", 10, 1, 1);
    const Json& requested = result["rewardsResponse"]["requestedRewards"];
    // Star and gold entries are left out altogether, not listed with an amount of 0.
    ASSERT_EQ(requested.size(), 1u); // the onboarding battle still gives its XP
    EXPECT_EQ(requested[0]["type"], "Xp");
    // Onboarding battles advance whatever the stars.
    EXPECT_TRUE(result["battlesUpdateResponse"]["availableBattles"].contains("BattlePlunderJorosRestOnboarding2Info"));
}

TEST_P(ServerFunctionsTest, BattlesCompletedTooQuicklyAreRateLimited)
{
    // Half a minute after the first battle the next is refused, and at exactly 60 seconds it is
    // accepted. The refused attempt lies only 30 seconds back by then, so it did not restart the
    // wait.
    _backend->settings().minSecondsBetweenBattles = 60;
    EXPECT_EQ(Code(CompleteBattle("BattlePlunderJorosRestOnboarding1Info", 140, 1, 1)), "");
    _backend->clock().Advance(30'000);
    EXPECT_EQ(Code(CompleteBattle("BattlePlunderJorosRestOnboarding2Info", 700, 1, 3)), "RateLimited");
    _backend->clock().Advance(30'000);
    EXPECT_EQ(Code(CompleteBattle("BattlePlunderJorosRestOnboarding2Info", 700, 1, 3)), "");
}

TEST_P(ServerFunctionsTest, StarSlotUnlocksOneAtATimeAndOpensOnTheServerClock)
{
    // A new player has no slots yet, so even index 0 is invalid.
    EXPECT_EQ(Code(Call("UnlockStarSystemSlot", {{"slotIndex", 0}})), "InvalidSlotIndex");
    Give("Star", "", 5); // slot 0 full (3 of 3), slot 1 at 2 of 3
    // A slot that still lacks stars cannot start its unlock.
    EXPECT_EQ(Code(Call("UnlockStarSystemSlot", {{"slotIndex", 1}})), "SlotNotLocked");
    const Json unlocking = Call("UnlockStarSystemSlot", {{"slotIndex", 0}});
    EXPECT_EQ(unlocking["slots"][0]["remainingUnlockTime"], 10);
    EXPECT_EQ(unlocking["slots"][1]["remainingUnlockTime"], -1);
    // 4.5 of the 10 seconds are gone, which leaves 5.5, and the answer below gives 6: the
    // remaining time is rounded up. It also shows that a repeated unlock does not restart the
    // timer.
    _backend->clock().Advance(4'500);
    // Repeating the unlock of the running slot answers the same slots.
    EXPECT_EQ(Call("UnlockStarSystemSlot", {{"slotIndex", 0}})["slots"][0]["remainingUnlockTime"], 6);
    // The sixth star fills slot 1, so its refusal changes from a missing star to the other slot
    // that is still unlocking.
    Give("Star", "", 1);
    EXPECT_EQ(Code(Call("UnlockStarSystemSlot", {{"slotIndex", 1}})), "AnotherSlotUnlocking");
    EXPECT_EQ(Code(Call("ClaimStarSystemChest", {{"slotIndex", 0}})), "SlotNotReady");
    // Slot 1 is full but its unlock was not started, which is refused with the same code as a
    // timer still running.
    EXPECT_EQ(Code(Call("ClaimStarSystemChest", {{"slotIndex", 1}})), "SlotNotReady");
    EXPECT_EQ(Code(Call("ClaimStarSystemChest", {{"slotIndex", 2}})), "InvalidSlotIndex");

    _backend->clock().Advance(4'500); // 1 s before the end: within the grace
    // Read just before the claim, so the later difference is the gold from the chest alone.
    const std::int64_t goldBefore = Gold();
    const Json opened = Call("ClaimStarSystemChest", {{"slotIndex", 0}});
    ASSERT_EQ(Code(opened), "") << opened.dump();
    EXPECT_EQ(opened["requestedRewards"].size(), 2u);
    EXPECT_EQ(opened["actualRewards"][0]["id"], "CurrencyGold");
    EXPECT_EQ(Gold(), goldBefore + 30);
    // The claimed slot leaves the row; the next one moves to index 0 and can start now.
    const Json slots = Call("GetUserStarSystem")["slots"];
    // Slot 0 must be gone before the index check below can mean the slot that was second.
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]["chestId"], "ChestWooden");
    // The timer starts at this call with the full time of the wooden chest.
    EXPECT_EQ(Call("UnlockStarSystemSlot", {{"slotIndex", 0}})["slots"][0]["remainingUnlockTime"], 900);
}

TEST_P(ServerFunctionsTest, DebugRewardsAreValidated)
{
    const auto give = [&](Json rewards) {
        return Code(Call("DebugGiveUserRewards", {{"rewards", std::move(rewards)}}));
    };
    // Wraps one reward in a list, so the result can be passed straight to the function as its
    // rewards.
    const auto one = [](const char* type, const char* id, int amount) {
        return Json::array({Json{{"id", id}, {"type", type}, {"amount", amount}}});
    };
    EXPECT_EQ(give(Json::array()), "InvalidReward");
    Json tooMany = Json::array();
    // Each of the 51 rewards would be valid alone, so the refusal comes from their number.
    for (int i = 0; i < 51; ++i)
    {
        // Index 0 takes the reward out of its list; without it tooMany would hold lists instead of
        // rewards.
        tooMany.push_back(one("VirtualCurrency", "CurrencyGold", 1)[0]);
    }
    EXPECT_EQ(give(tooMany), "InvalidReward");
    EXPECT_EQ(give(one("VirtualCurrency", "CurrencyGems", 1)), "InvalidReward");
    EXPECT_EQ(give(one("VirtualCurrency", "CurrencyGold", 0)), "InvalidReward");
    // One above a million is refused, as is zero in the line before.
    EXPECT_EQ(give(one("VirtualCurrency", "CurrencyGold", 1'000'001)), "InvalidReward");
    // The id has to suit the type: an Xp reward does not accept Gold as its id.
    EXPECT_EQ(give(one("Xp", "Gold", 5)), "InvalidReward");
    EXPECT_EQ(give(one("Token", "UnitUserHullNope", 5)), "InvalidReward");
    EXPECT_EQ(give(one("Banana", "x", 5)), "InvalidReward");
    // The list of 51 held valid gold rewards, so a balance of 0 also shows that a refused list is
    // not paid out in part.
    EXPECT_EQ(Gold(), 0);
    // A chest is opened at once rather than put in a slot.
    const Json chest = Call("DebugGiveUserRewards", {{"rewards", one("Chest", "ChestWooden", 1)}});
    EXPECT_EQ(chest["actualRewards"][0]["id"], "CurrencyGold");
    EXPECT_TRUE(Call("GetUserStarSystem")["slots"].empty());
}

TEST_P(ServerFunctionsTest, ConcurrentIdenticalClaimsGrantExactlyOnce)
{
    // The setup makes both claims possible: 100 XP reach level 2, three stars fill slot 0, and ten
    // seconds finish the unlock of its chest.
    Give("Xp", "ReputationXp", 100);
    Give("Star", "", 3);
    Call("UnlockStarSystemSlot", {{"slotIndex", 0}});
    _backend->clock().Advance(10'000);
    const std::int64_t goldBefore = Gold();

    constexpr int kCalls = 100;
    // Atomic, because all the threads add to the two counters at the same time.
    std::atomic<int> levelClaims = 0;
    std::atomic<int> chestClaims = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < kCalls; ++i)
    {
        // The index is captured by value, since the loop changes it while threads are starting.
        // Even threads claim the level and odd ones the chest, 50 attempts each.
        threads.emplace_back(
            [&, i]
            {
                if (i % 2 == 0)
                {
                    levelClaims += Code(Call("ClaimReputationLevel", {{"level", 2}})).empty() ? 1 : 0;
                }
                else
                {
                    chestClaims += Code(Call("ClaimStarSystemChest", {{"slotIndex", 0}})).empty() ? 1 : 0;
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(levelClaims, 1);
    EXPECT_EQ(chestClaims, 1);
    // 30 is the gold of one chest; a second successful claim would add more.
    EXPECT_EQ(Gold(), goldBefore + 30);
    // One logged grant for the level and one for the chest. The debug grants of the setup are
    // filtered out by their source.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM grant_log WHERE player_id = ? AND source <> 'DebugGiveUserRewards'"), 2);
}

TEST_P(ServerFunctionsTest, ConcurrentLevelUpsWithResourcesForOneSucceedOnce)
{
    // Exactly the cost of level 2, 10 tokens and 50 gold, so one call can pay and the other nine
    // must find too little.
    Give("Token", "UnitUserHullVikingLongship", 10);
    Give("VirtualCurrency", "CurrencyGold", 50);
    std::atomic<int> successes = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 10; ++i)
    {
        threads.emplace_back(
            [&]
            {
                successes +=
                    Code(Call("LevelUpUnitComponent", {{"unitComponentId", "UnitUserHullVikingLongship"}})).empty() ? 1
                                                                                                                    : 0;
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(successes, 1);
    // Zero, and not a negative balance, shows that the cost was taken once.
    EXPECT_EQ(Gold(), 0);
}

TEST_P(ServerFunctionsTest, ARepeatedRequestIdReplaysTheFirstAnswer)
{
    Give("Xp", "ReputationXp", 100);
    // The last argument is the request id that ties a repeat to its first answer.
    const ApiResponse first =
        _backend->CallRaw(_player, "ClaimReputationLevel", {{"level", 2}}, "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    const ApiResponse repeat =
        _backend->CallRaw(_player, "ClaimReputationLevel", {{"level", 2}}, "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(repeat.status, 200);
    // The body must match exactly. A claim that really ran again would answer LevelAlreadyClaimed
    // instead.
    EXPECT_EQ(repeat.body, first.body);
    // The replay grants nothing, so the log holds a single entry for the claim.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM grant_log WHERE player_id = ? AND source = 'ClaimReputationLevel'"), 1);
    // Without the id, a repeat is a new call.
    EXPECT_EQ(Code(Call("ClaimReputationLevel", {{"level", 2}})), "LevelAlreadyClaimed");
    // The id already belongs to a level claim, so sending it with a different function gets status
    // 400 and not the stored answer.
    const ApiResponse reused =
        _backend->CallRaw(_player, "CompleteBattle", {{"battleId", "x"}}, "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(reused.status, 400);
    // The same function with other parameters is not silently answered with the old result.
    const ApiResponse changed =
        _backend->CallRaw(_player, "ClaimReputationLevel", {{"level", 3}}, "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    EXPECT_EQ(changed.status, 409) << changed.body;
}

TEST_P(ServerFunctionsTest, EveryCallWithGenerateEventLeavesAnEventRow)
{
    Call("GetUserBattles");
    Call("ClaimReputationLevel", {{"level", 2}});
    // Exactly one OK row, for GetUserBattles: the login in SetUp does not add one. A refused call
    // is recorded too, with its error code as the outcome.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM player_events WHERE player_id = ? AND outcome = 'OK'"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM player_events WHERE player_id = ? AND outcome = 'LevelNotReached'"), 1);
}

// Runs each test of the fixture once per store kind and puts the kind into the test name, so a
// failure shows which store it came from.
INSTANTIATE_TEST_SUITE_P(Stores, ServerFunctionsTest, ::testing::Values(eStoreKind::Sqlite, eStoreKind::Postgres),
                         [](const auto& info) { return StoreKindName(info.param); });

// Access to the debug function depends on the setting and the account's flag.
TEST(DebugRewardsAccessTest, OnlyDevelopmentAccountsUnlessOpenToAll)
{
    struct Case
    {
        eDebugRewards mode;
        bool developer;
        int status;
    };
    // Off refuses even a developer, Developers goes by the account's flag, and All lets in an
    // account without it.
    for (const Case& c : {Case{eDebugRewards::Off, true, 403}, Case{eDebugRewards::Developers, false, 403},
                          Case{eDebugRewards::Developers, true, 200}, Case{eDebugRewards::All, false, 200}})
    {
        // Folder, store and backend are made anew for each case, so a flag granted in one does not
        // carry over.
        TempFolder folder;
        std::string reason;
        BackendSettings settings = TestBackend::DefaultSettings();
        settings.debugRewards = c.mode;
        TestBackend backend(OpenTestStore(eStoreKind::Sqlite, folder, reason), settings);
        const LoginResult player = backend.Login("debugger");
        if (c.developer)
        {
            // The flag is set after the login, yet the call below succeeds with the tokens issued
            // before it, so a new login is not needed.
            Accounts::GrantDeveloper(backend.store(), player.playerId);
        }
        const Json rewards = Json::parse(R"([{"id":"ReputationXp","type":"Xp","amount":500}])");
        const ApiResponse response = backend.CallRaw(player, "DebugGiveUserRewards", {{"rewards", rewards}});
        EXPECT_EQ(response.status, c.status) << static_cast<int>(c.mode) << " developer=" << c.developer;
        if (c.status == 403)
        {
            EXPECT_EQ(Json::parse(response.body)["error"], "Forbidden");
        }
    }
}

TEST(FunctionExecutorTest, ASuccessCarryingCustomErrorCodeIsAnInternalError)
{
    TempFolder folder;
    std::string reason;
    auto store = OpenTestStore(eStoreKind::Sqlite, folder, reason);
    const BackendSettings settings = TestBackend::DefaultSettings();
    const Content content = Content::Load(settings.contentDir);
    FakeClock clock;
    RandomSource random(1);
    FunctionTable table;
    // The function returns normally but puts an error key in its result. The key starts with a
    // small letter and holds null, and even so it must not reach the caller as a success.
    table.Register("Sneaky", eFunctionAccess::Read,
                   [](FunctionContext&, const FunctionParams&) {
                       return Json{{"customErrorCode", nullptr}};
                   });
    FunctionExecutor executor(*store, content, settings, random, clock, table);
    Accounts accounts(*store, content, settings, clock);
    const LoginResult player = accounts.Login(kTitleId, "sneaky", true);
    // The mistake lies in the function and not in the request, so it surfaces as a logic_error
    // instead of a code that a client could handle.
    EXPECT_THROW(executor.Execute({"Sneaky", {{"playerId", player.playerId}}, false, player.playerId, ""}),
                 std::logic_error);
}

} // namespace
} // namespace sf::backend::test
