/*
 * Keeps the data in one SQLite file, sending writes through a single thread and serving reads from
 * a connection pool. A write is queued, picked up in a batch, run in its own savepoint of a shared
 * transaction and answered after the commit, so callers share one commit while a failing body
 * loses just its own changes. Reads bypass the queue and run on the caller's thread. A write body
 * can run more than once, because a batch is replayed after lock contention or a lost transaction,
 * so it must not build on results left by an earlier run.
 */
#include "backend/storage/SqliteStore.h"

#include "backend/storage/Migrations.h"
#include "backend/storage/StoreError.h"

#include <pthread.h>
#include <sqlite3.h>

#include <future>
#include <string>
#include <unordered_map>

namespace sf::backend
{

namespace
{

// Lets CommitBatch tell lock contention, which is worth another try, from a lasting failure.
class SqliteBusyError : public StoreError
{
public:
    explicit SqliteBusyError(const std::string& message) : StoreError(message) {}
};

constexpr int kBusyTimeoutMs = 5000;
// Counts attempts, not repeats: a first try and four more, so contention at BEGIN IMMEDIATE can
// hold a batch for about 5 x 5 s = 25 s.
constexpr int kBusyRetries = 5;

} // namespace

// Opened without SQLite's own mutex, so two threads must not use one connection at the same time.
class SqliteStore::Connection : public StoreTransaction
{
public:
    Connection(const std::string& path, bool synchronousFull)
    {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK)
        {
            // A failed open usually still yields a handle, which holds the reason and must be
            // closed; the text is copied before that.
            const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw StoreError("cannot open SQLite database " + path + ": " + reason);
        }
        // Fail expects extended codes: without them a duplicate key hit through Exec would arrive
        // as plain SQLITE_CONSTRAINT and miss the UniqueViolationError branch.
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        // WAL lets pooled readers carry on while the writer commits.
        Exec("PRAGMA journal_mode=WAL");
        Exec(synchronousFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        // SQLite keeps this setting per connection, so it cannot be set once for the file.
        Exec("PRAGMA foreign_keys=ON");
    }

    ~Connection() override
    {
        // sqlite3_close refuses a handle that still has unfinalized statements, so the cache goes
        // first.
        for (auto& [sql, statement] : _statements)
        {
            sqlite3_finalize(statement);
        }
        sqlite3_close(_db);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs statements without parameters (pragmas, transaction control, migration scripts).
    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK)
        {
            const std::string message = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            Fail(rc, message);
        }
    }

    // Copies the complete result into memory and resets the statement before returning, so no
    // cursor stays open and the cached statement can be bound again.
    SqlRows Query(std::string_view sql, const SqlParams& params) override
    {
        sqlite3_stmt* statement = Prepare(sql, params);
        SqlRows rows;
        const int columns = sqlite3_column_count(statement);
        while (true)
        {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE)
            {
                break;
            }
            if (rc != SQLITE_ROW)
            {
                // The statement stays in the cache, and an unfinished one would reject new
                // bindings. The connection's error code survives the reset.
                sqlite3_reset(statement);
                Fail(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
            }
            std::vector<SqlValue> values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
            {
                switch (sqlite3_column_type(statement, c))
                {
                case SQLITE_NULL:
                    values.emplace_back(nullptr);
                    break;
                case SQLITE_INTEGER:
                    values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c)));
                    break;
                // Floats, text and blobs all become strings. The length is asked for after the
                // text conversion, so it counts UTF-8 bytes and keeps embedded zeros.
                default:
                {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    values.emplace_back(
                        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
                }
                }
            }
            rows.emplace_back(std::move(values));
        }
        sqlite3_reset(statement);
        return rows;
    }

    // The count belongs to the latest INSERT, UPDATE or DELETE on this connection; after a SELECT
    // it would be an older statement's count.
    std::int64_t Execute(std::string_view sql, const SqlParams& params) override
    {
        Query(sql, params);
        return sqlite3_changes(_db);
    }

    // False once SQLite itself rolled the transaction back (a full disk, an I/O error).
    bool InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }
    // SQLite can fall back to a read-only open when file permissions forbid writing, so a
    // successful open does not prove that writes will work.
    bool ReadOnly() const { return sqlite3_db_readonly(_db, "main") == 1; }

private:
    // The cache is keyed by the exact SQL text and kept until the connection closes, so values
    // belong in `params`; splicing them into the text would make the cache grow.
    sqlite3_stmt* Prepare(std::string_view sql, const SqlParams& params)
    {
        auto found = _statements.find(std::string(sql));
        sqlite3_stmt* statement = nullptr;
        if (found == _statements.end())
        {
            const int rc = sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
            if (rc != SQLITE_OK)
            {
                Fail(rc, std::string(sqlite3_errmsg(_db)) + " in: " + std::string(sql));
            }
            _statements.emplace(std::string(sql), statement);
        }
        else
        {
            statement = found->second;
        }
        // A reset keeps old bindings, so a shorter parameter list would otherwise reuse values
        // from an earlier call.
        sqlite3_clear_bindings(statement);
        for (std::size_t i = 0; i < params.size(); ++i)
        {
            const int index = static_cast<int>(i) + 1;
            if (const auto* number = std::get_if<std::int64_t>(&params[i]))
            {
                sqlite3_bind_int64(statement, index, *number);
            }
            else if (const auto* text = std::get_if<std::string>(&params[i]))
            {
                // SQLITE_TRANSIENT makes SQLite copy the text, because the cached statement
                // outlives the caller's `params`.
                sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            }
            else
            {
                sqlite3_bind_null(statement, index);
            }
        }
        return statement;
    }

    [[noreturn]] void Fail(int rc, const std::string& message)
    {
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE)
        {
            throw UniqueViolationError(message);
        }
        // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5,
        // SQLITE_BUSY.
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        {
            throw SqliteBusyError(message);
        }
        throw StoreError("SQLite: " + message);
    }

    sqlite3* _db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;
};

namespace
{

// Runs `body` between `begin` and COMMIT, rolling back on any exception.
void RunInTransaction(SqliteStore::Connection& connection, const char* begin, const TransactionBody& body)
{
    // Outside the try, since a failed BEGIN leaves nothing to roll back.
    connection.Exec(begin);
    try
    {
        body(connection);
        connection.Exec("COMMIT");
    }
    catch (...)
    {
        try
        {
            connection.Exec("ROLLBACK");
        }
        catch (const StoreError&)
        {
            // The failed statement may already have ended the transaction.
        }
        throw;
    }
}

} // namespace

SqliteStore::SqliteStore(SqliteStoreOptions options) : _options(std::move(options))
{
    // SQLite's memory statistics take one process-wide mutex on every allocation, which the writer and all readers
    // then queue on. Only possible before the library's first use; a later call is refused harmlessly.
    static std::once_flag noMemoryStatistics;
    std::call_once(noMemoryStatistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    _pool = std::make_unique<ConnectionPool<Connection>>(
        [this] { return std::make_unique<Connection>(_options.path, _options.synchronousFull); },
        _options.maxConnections);
    auto connection = _pool->Acquire();
    connection->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto readVersion = [](StoreTransaction& tx)
    {
        const SqlRows rows = tx.Query("SELECT MAX(version) FROM schema_version", {});
        // MAX over an empty table yields one row holding NULL, so a new database counts as version
        // 0.
        return rows.empty() || rows[0].IsNull(0) ? 0 : static_cast<int>(rows[0].Int(0));
    };
    _schemaVersion = RunMigrations(
        dialect(), readVersion(*connection),
        [&](const MigrationScript& script)
        {
            // The starting version was read without the write lock. If two processes both saw 3,
            // the second waits here, then reads 4 and skips script 4.
            RunInTransaction(*connection, "BEGIN IMMEDIATE",
                             [&](StoreTransaction& tx)
                             {
                                 if (readVersion(tx) >= script.version)
                                 {
                                     return; // another process migrated the file while we waited for the write lock
                                 }
                                 // Exec rather than Query, because a prepare takes just the first
                                 // statement of a script. The script and its version row commit
                                 // together, so a failed script leaves the old version in place.
                                 connection->Exec(std::string(script.sql));
                                 tx.Execute("INSERT INTO schema_version (version) VALUES (?)",
                                            {static_cast<std::int64_t>(script.version)});
                             });
        });
    _writer = std::make_unique<Connection>(_options.path, _options.synchronousFull);
    if (_writer->ReadOnly())
    {
        throw StoreError("the SQLite database " + _options.path + " is read-only");
    }
    // Started last: the loop needs `_writer`, and a throw before this point leaves no thread
    // running.
    _writerThread = std::thread([this] { WriterLoop(); });
}

// One queued write; a waiting caller holds the promise's future.
struct SqliteStore::PendingWrite
{
    TransactionBody body;
    std::promise<void> done;
    std::function<void(const std::exception&)> onFailure;
};

namespace
{

// A body that made SQLite abandon the whole transaction; the rest of its batch runs again without it.
struct AbandonedBatch
{
    std::size_t index;
};

} // namespace

// The loop drains the queue before it ends, so writes already queued are still attempted, and the
// join keeps the members alive until then.
SqliteStore::~SqliteStore()
{
    {
        std::lock_guard lock(_queueMutex);
        _stopping = true;
    }
    _queued.notify_all();
    if (_writerThread.joinable())
    {
        _writerThread.join();
    }
}

void SqliteStore::Enqueue(const std::shared_ptr<PendingWrite>& write)
{
    {
        std::lock_guard lock(_queueMutex);
        _queue.push_back(write);
    }
    _queued.notify_one();
}

// The player id is ignored because the writer thread already runs this store's writes one after
// another. The body runs on that thread, and its exception is rethrown here. A body must not call
// Write itself: the writer would wait for its own next batch.
void SqliteStore::Write(std::string_view, const TransactionBody& body)
{
    auto write = std::make_shared<PendingWrite>();
    // The caller waits, so the body can be borrowed rather than copied.
    write->body = [&body](StoreTransaction& tx) { body(tx); };
    std::future<void> done = write->done.get_future();
    Enqueue(write);
    done.get();
}

// Returns without waiting, so whatever the body captures must live until it has run. `onFailure`
// is called on the writer thread.
void SqliteStore::WriteDetached(TransactionBody body, std::function<void(const std::exception&)> onFailure)
{
    auto write = std::make_shared<PendingWrite>();
    write->body = std::move(body);
    write->onFailure = std::move(onFailure);
    Enqueue(write);
}

void SqliteStore::WriterLoop()
{
    // Named so a profile or a stack dump shows where the commits wait.
    pthread_setname_np(pthread_self(), "sqlite-writer");
    while (true)
    {
        std::vector<std::shared_ptr<PendingWrite>> batch;
        {
            std::unique_lock lock(_queueMutex);
            _queued.wait(lock, [&] { return !_queue.empty() || _stopping; });
            if (_queue.empty())
            {
                return; // stopping, and everything queued was committed
            }
            // Takes what has piled up, without waiting to fill a batch, so a lone write commits on
            // its own.
            while (!_queue.empty() && batch.size() < kMaxBatch)
            {
                batch.push_back(std::move(_queue.front()));
                _queue.pop_front();
            }
        }
        // Runs without the queue lock, so callers can queue the next batch during this commit.
        CommitBatch(std::move(batch));
    }
}

void SqliteStore::CommitBatch(std::vector<std::shared_ptr<PendingWrite>> batch)
{
    // Settles one write as failed. The callback runs before the promise is set and must not throw,
    // as the sibling catch does not cover it.
    const auto fail = [](PendingWrite& write, std::exception_ptr error)
    {
        if (write.onFailure)
        {
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& failure)
            {
                write.onFailure(failure);
            }
            catch (...)
            {
            }
        }
        write.done.set_exception(error);
    };
    Connection& writer = *_writer;
    // Lives outside the loop, so dropping an abandoned write does not renew the allowance.
    int busyAttempts = 0;
    while (!batch.empty())
    {
        std::vector<std::exception_ptr> errors(batch.size());
        try
        {
            writer.Exec("BEGIN IMMEDIATE");
            for (std::size_t i = 0; i < batch.size(); ++i)
            {
                writer.Exec("SAVEPOINT call");
                try
                {
                    batch[i]->body(writer);
                    writer.Exec("RELEASE call");
                }
                catch (...)
                {
                    errors[i] = std::current_exception();
                    // Here the changes of earlier bodies are gone too. With A, B and C in the
                    // batch and B filling the disk, B is dropped and A and C run again.
                    if (!writer.InTransaction())
                    {
                        throw AbandonedBatch{i};
                    }
                    // Only this call's changes go; the others in the batch stay.
                    writer.Exec("ROLLBACK TO call");
                    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE
                    // removes it.
                    writer.Exec("RELEASE call");
                }
            }
            writer.Exec("COMMIT");
        }
        catch (const AbandonedBatch& abandoned)
        {
            fail(*batch[abandoned.index], errors[abandoned.index]);
            batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(abandoned.index));
            continue;
        }
        catch (...)
        {
            const std::exception_ptr error = std::current_exception();
            if (writer.InTransaction())
            {
                try
                {
                    writer.Exec("ROLLBACK");
                }
                catch (const StoreError&)
                {
                }
            }
            bool busy = false;
            try
            {
                // Rethrown to learn its type. A busy error inside a body was caught there, so what
                // arrives here comes from the batch's own transaction statements.
                std::rethrow_exception(error);
            }
            catch (const SqliteBusyError&)
            {
                busy = true;
            }
            catch (...)
            {
            }
            // Another process held the write lock past the busy timeout: the whole batch may try again.
            if (busy && ++busyAttempts < kBusyRetries)
            {
                continue;
            }
            // Nothing was committed, so even writes whose bodies succeeded get this error.
            for (const auto& write : batch)
            {
                fail(*write, error);
            }
            return;
        }
        // Committed: only now does any caller hear back.
        for (std::size_t i = 0; i < batch.size(); ++i)
        {
            if (errors[i])
            {
                // Its own changes were rolled back; it hears its own failure.
                fail(*batch[i], errors[i]);
            }
            else
            {
                batch[i]->done.set_value();
            }
        }
        return;
    }
}

// A plain BEGIN takes no write lock. Under WAL the queries of one body share the snapshot taken at
// its first read, whatever the writer commits meanwhile.
void SqliteStore::Read(const TransactionBody& body)
{
    auto connection = _pool->Acquire();
    RunInTransaction(*connection, "BEGIN", body);
}

} // namespace sf::backend
