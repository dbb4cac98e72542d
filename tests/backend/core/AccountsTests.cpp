/*
 * Checks logins, tokens, session expiry and purging against a SQLite store opened with a temporary
 * folder. The fixture builds one Accounts from that store, the repository content, default
 * settings and a fake clock, so sessions age when a test advances the clock. Tests hand the tokens
 * of a login back through Accepted, or open a store transaction to look at the rows and player
 * data left behind. LoginError and Accepted turn a thrown DomainError into a value that
 * expectations can compare.
 */
#include "backend/core/Accounts.h"
#include "backend/core/DomainError.h"
#include "backend/core/PlayerData.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace sf::backend::test
{
namespace
{

// The LL suffix makes the product 64-bit. A day is 86,400,000 ms, so 30 days come to
// 2,592,000,000, more than a 32-bit int holds.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

class AccountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        _store = OpenTestStore(eStoreKind::Sqlite, _folder, reason);
        _settings = TestBackend::DefaultSettings();
        _content = std::make_unique<Content>(Content::Load(ContentFolder()));
        _accounts = std::make_unique<Accounts>(*_store, *_content, _settings, _clock);
    }

    eDomainError LoginError(std::string_view title, std::string_view customId, bool create = true)
    {
        try
        {
            _accounts->Login(title, customId, create);
        }
        catch (const DomainError& error)
        {
            return error.kind();
        }
        // The value returned below is a filler that equals a kind some cases expect, so this
        // recorded failure is what catches a login that should have been refused.
        ADD_FAILURE() << "login of " << customId << " succeeded";
        return eDomainError::InvalidRequest;
    }

    // False means refused as Unauthorized. A DomainError of another kind also records a failure,
    // so a test expecting false cannot pass for the wrong reason.
    bool Accepted(eTokenKind kind, const std::string& token)
    {
        try
        {
            _accounts->Authenticate(kind, token);
            return true;
        }
        catch (const DomainError& error)
        {
            EXPECT_EQ(error.kind(), eDomainError::Unauthorized);
            return false;
        }
    }

    // Members are destroyed in reverse order: _accounts goes before the content, clock and store
    // it was built from, and _folder goes last, after the store opened in it.
    TempFolder _folder;
    std::unique_ptr<Store> _store;
    BackendSettings _settings;
    FakeClock _clock;
    std::unique_ptr<Content> _content;
    std::unique_ptr<Accounts> _accounts;
};

TEST_F(AccountsTest, FirstLoginCreatesTheStarterAccountAndTheNextReturnsIt)
{
    const LoginResult first = _accounts->Login(kTitleId, "0f8fad5b-d9cb-469f-a165-70867728950e", true);
    EXPECT_TRUE(first.newlyCreated);
    EXPECT_EQ(first.playerId.size(), 32u);
    // With creation off, this login can succeed only by finding the account made above.
    const LoginResult second = _accounts->Login(kTitleId, "0f8fad5b-d9cb-469f-a165-70867728950e", false);
    EXPECT_FALSE(second.newlyCreated);
    EXPECT_EQ(second.playerId, first.playerId);
    EXPECT_NE(second.entityToken, first.entityToken);
    // The earlier session stays valid: calls of the previous login may still be in flight.
    EXPECT_TRUE(Accepted(eTokenKind::EntityToken, first.entityToken));

    _store->Read(
        [&](StoreTransaction& tx)
        {
            PlayerData player(tx, first.playerId);
            EXPECT_EQ(player.player()->reputationLevel, 1);
            EXPECT_EQ(player.ClaimedLevels(), std::vector<std::int32_t>{1});
            EXPECT_EQ(player.Instances().size(), 3u);
            // A failed ASSERT returns from the lambda, which keeps the indexing below off an empty
            // list.
            ASSERT_EQ(player.Loadouts().size(), 1u);
            EXPECT_EQ(player.Loadouts()[0].name, "Captain");
            EXPECT_EQ(player.Loadouts()[0].hull, "UnitUserHullVikingLongship");
            EXPECT_TRUE(player.Slots().empty());
        });
}

TEST_F(AccountsTest, RefusesBadLogins)
{
    EXPECT_EQ(LoginError("WRONG", "abc"), eDomainError::Forbidden);
    // In order: empty, 65 characters where 64 are still accepted below, a space, an underscore,
    // and a non-ASCII letter.
    for (const std::string& bad :
         {std::string(), std::string(65, 'a'), std::string("a b"), std::string("abc_def"), std::string("caf\xC3\xA9")})
    {
        EXPECT_EQ(LoginError(kTitleId, bad), eDomainError::InvalidRequest) << bad;
    }
    // The id is well formed, so the refusal comes from the lookup and not from the format check.
    EXPECT_EQ(LoginError(kTitleId, "never-seen", false), eDomainError::NotFound);
    EXPECT_TRUE(Accounts::IsValidCustomId(std::string(64, 'Z')));
}

TEST_F(AccountsTest, CustomIdsAndTokensAreStoredOnlyAsHashes)
{
    const LoginResult login = _accounts->Login(kTitleId, "secret-device-id", true);
    _store->Read(
        [&](StoreTransaction& tx)
        {
            const SqlRows players = tx.Query("SELECT player_id, custom_id_hash FROM players");
            const SqlRows sessions = tx.Query("SELECT session_ticket_hash, entity_token_hash FROM sessions");
            for (const SqlRows* rows : {&players, &sessions})
            {
                for (const SqlRow& row : *rows)
                {
                    for (std::size_t c = 0; c < row.size(); ++c)
                    {
                        EXPECT_EQ(row.Text(c).find("secret-device-id"), std::string::npos);
                        EXPECT_NE(row.Text(c), login.entityToken);
                        EXPECT_NE(row.Text(c), login.sessionTicket);
                    }
                }
            }
        });
}

TEST_F(AccountsTest, TokensAreCheckedByKindAndExpire)
{
    const LoginResult login = _accounts->Login(kTitleId, "expiry", true);
    EXPECT_TRUE(Accepted(eTokenKind::SessionTicket, login.sessionTicket));
    EXPECT_TRUE(Accepted(eTokenKind::EntityToken, login.entityToken));
    EXPECT_FALSE(Accepted(eTokenKind::EntityToken, login.sessionTicket));
    EXPECT_FALSE(Accepted(eTokenKind::EntityToken, ""));
    EXPECT_FALSE(Accepted(eTokenKind::EntityToken, login.entityToken + "x"));

    // Used every six days, the session slides on until its absolute limit of 30 days.
    for (int day = 6; day <= 24; day += 6)
    {
        _clock.Advance(6 * kDayMs);
        EXPECT_TRUE(Accepted(eTokenKind::EntityToken, login.entityToken)) << "day " << day;
    }
    // Day 30 is six days after the last use, a gap accepted four times above, so the refusal comes
    // from the absolute limit.
    _clock.Advance(6 * kDayMs);
    EXPECT_FALSE(Accepted(eTokenKind::EntityToken, login.entityToken));

    // Idle past the sliding window.
    const LoginResult idle = _accounts->Login(kTitleId, "expiry", true);
    // The session is unused since its login, and exactly seven days is already too long.
    _clock.Advance(7 * kDayMs);
    EXPECT_FALSE(Accepted(eTokenKind::SessionTicket, idle.sessionTicket));
}

TEST_F(AccountsTest, PurgeRemovesExpiredSessionsOfPlayersWhoNeverComeBack)
{
    const LoginResult gone = _accounts->Login(kTitleId, "gone-for-good", true);
    // Eight days outlast the idle window, so the first session has expired by the time of the
    // purge, while the second starts after the jump.
    _clock.Advance(8 * kDayMs);
    const LoginResult active = _accounts->Login(kTitleId, "still-playing", true);
    const auto sessions = [&]
    {
        std::int64_t count = 0;
        _store->Read([&](StoreTransaction& tx) { count = tx.Query("SELECT COUNT(*) FROM sessions")[0].Int(0); });
        return count;
    };
    // The other player's login left the expired row in place, so the purge has one row to remove.
    ASSERT_EQ(sessions(), 2);
    EXPECT_EQ(Accounts::PurgeExpired(*_store, _clock.NowMs()), 1);
    EXPECT_EQ(sessions(), 1);
    EXPECT_FALSE(Accepted(eTokenKind::SessionTicket, gone.sessionTicket));
    EXPECT_TRUE(Accepted(eTokenKind::SessionTicket, active.sessionTicket));
}

TEST_F(AccountsTest, ParallelFirstLoginsOfOneIdMakeOneAccount)
{
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element without a lock and the
    // vector does not reallocate under them.
    std::vector<std::string> players(8);
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        threads.emplace_back([&, i] { players[i] = _accounts->Login(kTitleId, "same-device", true).playerId; });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(std::set<std::string>(players.begin(), players.end()).size(), 1u);
}

TEST_F(AccountsTest, GrantDeveloperMarksOnlyExistingPlayers)
{
    const LoginResult login = _accounts->Login(kTitleId, "dev", true);
    EXPECT_TRUE(Accounts::GrantDeveloper(*_store, login.playerId));
    EXPECT_FALSE(Accounts::GrantDeveloper(*_store, "no-such-player"));
    _store->Read([&](StoreTransaction& tx) { EXPECT_TRUE(PlayerData(tx, login.playerId).player()->isDeveloper); });
}

} // namespace
} // namespace sf::backend::test
