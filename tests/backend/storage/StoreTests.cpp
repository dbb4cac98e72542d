/*
 * Holds the SQLite and PostgreSQL stores to the same behaviour by running each fixture test once
 * per database kind, on a store opened for that test alone. Tests change data inside Write or
 * WriteDetached bodies and check it afterwards through a separate Read, so they judge what a
 * finished transaction left behind. The plain tests at the end work without the fixture: they
 * reopen a SQLite file, probe the version limit of RunMigrations and check which database settings
 * are accepted.
 */
#include "backend/storage/Migrations.h"
#include "backend/storage/SqliteStore.h"
#include "backend/storage/StoreError.h"
#include "backend/storage/StoreFactory.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace sf::backend::test
{
namespace
{

class StoreTest : public ::testing::TestWithParam<eStoreKind>
{
protected:
    // A skip raised here also keeps the test body from running, so no test dereferences a null
    // _store when its database is unavailable.
    void SetUp() override
    {
        std::string reason;
        _store = OpenTestStore(GetParam(), _folder, reason);
        if (!_store)
        {
            GTEST_SKIP() << reason;
        }
    }

    // COUNT(*) gives one row even when nothing matches, so index 0 is valid and an absent player
    // counts as 0. It opens its own Read, so tests call it once their Write has returned.
    std::int64_t Count(const std::string& playerId)
    {
        std::int64_t count = 0;
        _store->Read([&](StoreTransaction& tx)
                     { count = tx.Query("SELECT COUNT(*) FROM players WHERE player_id = ?", {playerId})[0].Int(0); });
        return count;
    }

    // Works in the caller's transaction, so the calling test decides whether the row is kept or
    // rolled back. The hash must differ between players, because a repeated one is refused as a
    // unique violation.
    void InsertPlayer(StoreTransaction& tx, const std::string& id, const std::string& hash)
    {
        tx.Execute(
            "INSERT INTO players (player_id, custom_id_hash, active_loadout_key, reputation_level, reputation_xp, "
            "created_at, last_login_at) VALUES (?, ?, '1', 1, 0, 0, 0)",
            {id, hash});
    }

    // Declared before _store because members are destroyed in reverse order: the store is gone
    // before the folder that may hold its database file.
    TempFolder _folder;
    std::unique_ptr<Store> _store;
};

TEST_P(StoreTest, MigratesToTheNewestBuiltInVersion)
{
    // The version equals the number of scripts for the dialect, so three scripts mean version 3
    // and adding a script needs no change here.
    EXPECT_EQ(_store->schemaVersion(), static_cast<int>(MigrationScriptsFor(_store->dialect()).size()));
}

TEST_P(StoreTest, ThrowingBodyRollsBackEverything)
{
    EXPECT_THROW(_store->Write({},
                               [&](StoreTransaction& tx)
                               {
                                   // The insert comes before the throw so that there is a change
                                   // to undo; the exception must also come out of Write to the
                                   // caller.
                                   InsertPlayer(tx, "p1", "h1");
                                   throw std::runtime_error("validation failed after a write");
                               }),
                 std::runtime_error);
    EXPECT_EQ(Count("p1"), 0);
}

TEST_P(StoreTest, DuplicateKeyIsAUniqueViolation)
{
    _store->Write({}, [&](StoreTransaction& tx) { InsertPlayer(tx, "p1", "same"); });
    // The player ids differ, so the clash can only come from the shared custom_id_hash.
    EXPECT_THROW(_store->Write({}, [&](StoreTransaction& tx) { InsertPlayer(tx, "p2", "same"); }),
                 UniqueViolationError);
    EXPECT_EQ(Count("p2"), 0);
}

TEST_P(StoreTest, BoundTextIsStoredVerbatimNeverAsSql)
{
    // The quote and bracket would end a literal if the text were spliced into the statement, "?"
    // and "$1" look like placeholders, and the escaped bytes cover non-ASCII text.
    const std::string hostile = "x'); DROP TABLE players; -- ? $1 \xE2\x9A\x93";
    _store->Write({}, [&](StoreTransaction& tx) { InsertPlayer(tx, hostile, "h"); });
    std::string read;
    // Looks the row up by hash, not by id, so an altered id would still be found and show in the
    // comparison.
    _store->Read(
        [&](StoreTransaction& tx)
        { read = tx.Query("SELECT player_id FROM players WHERE custom_id_hash = ?", {std::string("h")})[0].Text(0); });
    EXPECT_EQ(read, hostile);
}

TEST_P(StoreTest, NullsAndLargeIntegersRoundTrip)
{
    _store->Write({},
                  [&](StoreTransaction& tx)
                  {
                      InsertPlayer(tx, "p1", "h1");
                      // This is 2^53 + 1, which a double cannot hold: a detour through floating
                      // point would give back ...992.
                      tx.Execute("UPDATE players SET last_battle_completed_at = ? WHERE player_id = ?",
                                 {std::int64_t{9'007'199'254'740'993}, std::string("p1")});
                  });
    _store->Read(
        [&](StoreTransaction& tx)
        {
            const SqlRows rows =
                tx.Query("SELECT last_battle_completed_at, battles_complete_count FROM players WHERE player_id = ?",
                         {std::string("p1")});
            EXPECT_EQ(rows[0].OptionalInt(0), std::int64_t{9'007'199'254'740'993});
            // InsertPlayer does not set this column, so the 0 comes from the schema's default.
            EXPECT_EQ(rows[0].Int(1), 0);
        });
    _store->Write({},
                  [&](StoreTransaction& tx) {
                      // A bound nullptr must become SQL NULL, which OptionalInt reports as empty
                      // instead of 0.
                      tx.Execute("UPDATE players SET last_battle_completed_at = ? WHERE player_id = ?",
                                 {nullptr, std::string("p1")});
                  });
    _store->Read([&](StoreTransaction& tx)
                 { EXPECT_FALSE(tx.Query("SELECT last_battle_completed_at FROM players", {})[0].OptionalInt(0)); });
}

TEST_P(StoreTest, ConcurrentIncrementsOfOnePlayerAreSerialised)
{
    _store->Write({}, [&](StoreTransaction& tx) { InsertPlayer(tx, "p1", "h1"); });
    constexpr int kThreads = 8;
    constexpr int kEach = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kEach; ++i)
                {
                    // Read-modify-write: a lost update shows as a smaller total.
                    _store->Write(
                        "p1",
                        [&](StoreTransaction& tx)
                        {
                            // The read and the update share one Write body. If two bodies could
                            // both read 5, both would store 6 and the total would end at 79
                            // instead of 80.
                            const auto count =
                                tx.Query("SELECT battles_complete_count FROM players WHERE player_id = 'p1'")[0].Int(0);
                            tx.Execute("UPDATE players SET battles_complete_count = ? WHERE player_id = 'p1'",
                                       {count + 1});
                        });
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    _store->Read([&](StoreTransaction& tx)
                 { EXPECT_EQ(tx.Query("SELECT battles_complete_count FROM players")[0].Int(0), kThreads * kEach); });
}

// Concurrent writers share commits on SQLite: a failing call must lose only its own changes and hear its own error,
// and every call that returned must be in the database.
TEST_P(StoreTest, AFailingWriteAmongConcurrentOnesLosesOnlyItsOwnChanges)
{
    constexpr int kWriters = 48;
    const auto idOf = [](int w)
    {
        std::string id = "p";
        id += std::to_string(w);
        return id;
    };
    std::vector<std::thread> threads;
    std::atomic<int> failures = 0;
    for (int w = 0; w < kWriters; ++w)
    {
        // w is captured by value because the loop goes on changing it; the other captures are
        // references, valid because the threads are joined before the test ends.
        threads.emplace_back(
            [&, w]
            {
                const std::string id = idOf(w);
                // The message carries the writer's own id, so an error handed to the wrong caller
                // fails the comparison below.
                std::string refusal = "refused ";
                refusal += id;
                try
                {
                    _store->Write({},
                                  [&](StoreTransaction& tx)
                                  {
                                      InsertPlayer(tx, id, id);
                                      if (w % 3 == 0)
                                      {
                                          throw std::runtime_error(refusal);
                                      }
                                  });
                }
                catch (const std::runtime_error& error)
                {
                    EXPECT_EQ(std::string(error.what()), refusal);
                    ++failures;
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Writers 0, 3, ... 45 throw, which is 16 of 48. kWriters must stay a multiple of 3: with 50,
    // 17 would throw but the division gives 16.
    EXPECT_EQ(failures, kWriters / 3);
    for (int w = 0; w < kWriters; ++w)
    {
        EXPECT_EQ(Count(idOf(w)), w % 3 == 0 ? 0 : 1) << w;
    }
}

TEST_P(StoreTest, DetachedWritesLandBeforeLaterWritesAndReportFailures)
{
    std::atomic<int> reported = 0;
    _store->WriteDetached([&](StoreTransaction& tx) { InsertPlayer(tx, "p1", "h1"); },
                          [&](const std::exception&) { ++reported; });
    // Repeats the first insert, so this one must fail and reach its callback while the first row
    // stays.
    _store->WriteDetached([&](StoreTransaction& tx) { InsertPlayer(tx, "p1", "h1"); },
                          [&](const std::exception&) { ++reported; });
    // A waited-for write after them: they are queued ahead of it.
    _store->Write({}, [&](StoreTransaction& tx) { InsertPlayer(tx, "p2", "h2"); });
    // Both checks rely on the waited-for Write above having returned, by which time the detached
    // bodies and the failure callback have run.
    EXPECT_EQ(Count("p1"), 1);
    EXPECT_EQ(reported, 1) << "the duplicate is reported, not lost silently";
}

TEST_P(StoreTest, SlotIdsKeepOrderAcrossDeletes)
{
    _store->Write({},
                  [&](StoreTransaction& tx)
                  {
                      InsertPlayer(tx, "p1", "h1");
                      for (const char* chest : {"A", "B", "C"})
                      {
                          tx.Execute("INSERT INTO star_slots (player_id, chest_id, stars) VALUES ('p1', ?, 0)",
                                     {std::string(chest)});
                      }
                      // Removes the oldest slot before adding D. If D took over the freed slot_id,
                      // the order would read D, B, C.
                      tx.Execute("DELETE FROM star_slots WHERE chest_id = 'A'");
                      tx.Execute("INSERT INTO star_slots (player_id, chest_id, stars) VALUES ('p1', 'D', 0)");
                  });
    std::vector<std::string> order;
    _store->Read(
        [&](StoreTransaction& tx)
        {
            for (const SqlRow& row :
                 tx.Query("SELECT chest_id FROM star_slots WHERE player_id = 'p1' ORDER BY slot_id"))
            {
                order.push_back(row.Text(0));
            }
        });
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D"}));
}

// Both kinds are always listed; an unavailable one shows up as skipped through SetUp. The
// generated names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(eStoreKind::Sqlite, eStoreKind::Postgres),
                         [](const auto& info) { return StoreKindName(info.param); });

TEST(SqliteStoreTest, ReopeningKeepsDataAndSkipsAppliedMigrations)
{
    TempFolder folder;
    const std::string path = (folder.path() / "db.sqlite").string();
    {
        // The inner block destroys this store before the same path is opened again, so the row
        // counted later must come from the file.
        SqliteStore store({path, true, 2});
        store.Write({},
                    [](StoreTransaction& tx)
                    {
                        tx.Execute(
                            "INSERT INTO players (player_id, custom_id_hash, active_loadout_key, reputation_level, "
                            "reputation_xp, created_at, last_login_at) VALUES ('p', 'h', '1', 1, 0, 0, 0)");
                    });
    }
    SqliteStore reopened({path, true, 2});
    reopened.Read([](StoreTransaction& tx) { EXPECT_EQ(tx.Query("SELECT COUNT(*) FROM players")[0].Int(0), 1); });
}

TEST(MigrationsTest, RefusesADatabaseNewerThanTheServer)
{
    const int newest = static_cast<int>(MigrationScriptsFor("sqlite").size());
    // One version past the last known script must be refused, while exactly the newest is
    // accepted, runs no script and is returned unchanged.
    EXPECT_THROW(RunMigrations("sqlite", newest + 1, [](const MigrationScript&) {}), StoreError);
    int applied = 0;
    EXPECT_EQ(RunMigrations("sqlite", newest, [&](const MigrationScript&) { ++applied; }), newest);
    EXPECT_EQ(applied, 0);
}

TEST(StoreFactoryTest, DatabaseSettingForms)
{
    struct Case
    {
        const char* setting;
        bool valid;
    };
    for (const Case& c : {Case{"sqlite:game.db", true}, Case{"sqlite:", false}, Case{"postgresql://u@h/db", true},
                          Case{"postgres://h/db", true}, Case{"mysql://h/db", false}, Case{"game.db", false}})
    {
        // An empty result means the setting is accepted. "sqlite:" fails for lack of a path and
        // "game.db" for lack of a scheme, while both PostgreSQL spellings pass.
        EXPECT_EQ(CheckDatabaseSetting(c.setting).empty(), c.valid) << c.setting;
    }
}

} // namespace
} // namespace sf::backend::test
