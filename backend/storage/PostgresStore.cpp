/*
 * Runs store transactions on pooled PostgreSQL connections and repeats them when the server aborts
 * them or the connection drops. The constructor brings the schema up to date on one leased
 * connection before any caller can use the store. Write and Read both go through Run, which leases
 * a connection, opens a transaction, lends it to the connection object for the length of the body
 * and then commits. Inside the body, SQL text is translated, prepared once per connection and
 * executed with text parameters.
 */
#include "backend/storage/PostgresStore.h"

#include "backend/storage/Migrations.h"
#include "backend/storage/StoreError.h"

#include <pqxx/pqxx>

#include <unordered_map>

namespace sf::backend
{

namespace
{

// Counts all attempts, including the first.
constexpr int kRetries = 8;
// Any constant works; it only has to be the same for every instance migrating one database.
constexpr std::int64_t kMigrationLockKey = 0x5A17F17E;

// Our SQL uses `?` for both dialects; PostgreSQL wants `$1`, `$2`, ... Quoted text is left alone.
std::string NumberPlaceholders(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size() + 8);
    int next = 1;
    bool quoted = false;
    for (const char c : sql)
    {
        if (c == '\'')
        {
            // A doubled quote inside a literal flips the flag twice, so the text after it still
            // counts as quoted. For example, "a = ? AND b = '?'" becomes "a = $1 AND b = '?'".
            quoted = !quoted;
        }
        if (c == '?' && !quoted)
        {
            out += '$';
            out += std::to_string(next++);
        }
        else
        {
            out += c;
        }
    }
    return out;
}

} // namespace

// Query and Execute use the transaction set by Begin, so they may only be called between Begin and
// End. The prepared statements outlive transactions and stay with the connection.
class PostgresStore::Connection : public StoreTransaction
{
public:
    explicit Connection(const std::string& connection) : _connection(connection) {}

    void Begin(pqxx::work& work) { _work = &work; }
    void End() { _work = nullptr; }

    SqlRows Query(std::string_view sql, const SqlParams& params) override
    {
        const pqxx::result result = Exec(sql, params);
        SqlRows rows;
        rows.reserve(result.size());
        for (const auto& row : result)
        {
            std::vector<SqlValue> values;
            values.reserve(row.size());
            for (const auto& field : row)
            {
                if (field.is_null())
                {
                    values.emplace_back(nullptr);
                }
                else
                {
                    // Values that are not null stay text here, numbers included; SqlRow::Int
                    // parses them when asked.
                    values.emplace_back(std::string(field.c_str(), field.size()));
                }
            }
            rows.emplace_back(std::move(values));
        }
        return rows;
    }

    std::int64_t Execute(std::string_view sql, const SqlParams& params) override
    {
        return static_cast<std::int64_t>(Exec(sql, params).affected_rows());
    }

    pqxx::connection& connection() { return _connection; }

private:
    pqxx::result Exec(std::string_view sql, const SqlParams& params)
    {
        const std::string key(sql);
        // The key is the SQL as the caller wrote it, with question marks. Entries are not removed,
        // so the map size gives the next unused name: s0, s1 and so on.
        auto found = _prepared.find(key);
        if (found == _prepared.end())
        {
            std::string name = std::to_string(_prepared.size());
            name.insert(0, 1, 's'); // not "s" + ...: GCC 12 warns falsely about it at -O3
            _connection.prepare(name, NumberPlaceholders(sql));
            found = _prepared.emplace(key, name).first;
        }
        // Holds the digits of integer parameters while the pointers refer to them. It is sized up
        // front because growing it could move short strings and leave pointers dangling. A
        // parameter that is neither integer nor text keeps its null pointer, which is sent as SQL
        // NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> pointers(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i)
        {
            if (const auto* number = std::get_if<std::int64_t>(&params[i]))
            {
                texts[i] = std::to_string(*number);
                pointers[i] = texts[i].c_str();
            }
            else if (const auto* text = std::get_if<std::string>(&params[i]))
            {
                pointers[i] = text->c_str();
            }
        }
        try
        {
            return _work->exec_prepared(found->second, pqxx::prepare::make_dynamic_params(pointers));
        }
        catch (const pqxx::unique_violation& error)
        {
            // Gives callers an error type that does not depend on libpqxx. Run does not retry it.
            throw UniqueViolationError(error.what());
        }
    }

    pqxx::connection _connection;
    pqxx::work* _work = nullptr;
    std::unordered_map<std::string, std::string> _prepared;
};

PostgresStore::PostgresStore(PostgresStoreOptions options) : _options(std::move(options))
{
    // The pool opens connections on demand, so the first connect happens in the Acquire below. The
    // factory reads the options through this object each time.
    _pool = std::make_unique<ConnectionPool<Connection>>(
        [this]() -> std::unique_ptr<Connection>
        {
            try
            {
                return std::make_unique<Connection>(_options.connection);
            }
            catch (const std::exception& error)
            {
                throw StoreError(std::string("cannot connect to PostgreSQL: ") + error.what());
            }
        },
        _options.maxConnections);

    auto lease = _pool->Acquire();
    try
    {
        pqxx::work work(lease->connection());
        work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        work.commit();
    }
    catch (const pqxx::unique_violation&)
    {
        // A parallel instance created the table first (catalog race): fine.
    }
    int current = 0;
    {
        pqxx::work work(lease->connection());
        // Waits for any instance that is in the middle of a migration, so the version read next is
        // a committed one. The lock belongs to the transaction and ends with it.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLockKey);
        const pqxx::result rows = work.exec("SELECT MAX(version) FROM schema_version");
        // MAX over an empty table still returns one row holding null, which means version 0.
        current = rows[0][0].is_null() ? 0 : rows[0][0].as<int>();
        work.commit();
    }
    _schemaVersion =
        RunMigrations(dialect(), current,
                      [&](const MigrationScript& script)
                      {
                          // One transaction covers the script and its version row, so a failure
                          // leaves neither. The lock is taken anew for each script, since the
                          // previous commit released it, and the version must therefore be read
                          // again.
                          pqxx::work work(lease->connection());
                          work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLockKey);
                          const pqxx::result rows = work.exec("SELECT COALESCE(MAX(version), 0) FROM schema_version");
                          if (rows[0][0].as<int>() >= script.version)
                          {
                              return; // another instance applied it while we waited for the lock
                          }
                          work.exec(std::string(script.sql));
                          work.exec_params("INSERT INTO schema_version (version) VALUES ($1)", script.version);
                          work.commit();
                      });
}

// Defined here because destroying the pool needs the complete Connection type.
PostgresStore::~PostgresStore() = default;

void PostgresStore::Write(std::string_view lockPlayerId, const TransactionBody& body)
{
    Run(true, lockPlayerId, body);
}

void PostgresStore::Read(const TransactionBody& body)
{
    Run(false, {}, body);
}

// The body can run up to eight times, so it must not have effects outside the transaction and must
// reset any captured results at its start.
void PostgresStore::Run(bool write, std::string_view lockPlayerId, const TransactionBody& body)
{
    for (int attempt = 0;; ++attempt)
    {
        // Leasing inside the loop lets an attempt after a lost connection use another one.
        auto lease = _pool->Acquire();
        try
        {
            // Declared inside the try so that it is destroyed, and rolled back if uncommitted,
            // before a handler drops the connection or the lease returns it to the pool.
            pqxx::work work(lease->connection());
            lease->Begin(work);
            try
            {
                if (write && !lockPlayerId.empty())
                {
                    // Holding the row until commit makes writes for the same player run one after
                    // another. An id with no row locks nothing, and an empty id skips this step.
                    lease->Query("SELECT 1 FROM players WHERE player_id = ? FOR UPDATE", {std::string(lockPlayerId)});
                }
                body(*lease);
                lease->End();
            }
            catch (...)
            {
                lease->End();
                throw;
            }
            work.commit();
            return;
        }
        catch (const pqxx::transaction_rollback& error)
        {
            // Serialisation failures and deadlocks are safe to retry: nothing was committed.
            if (attempt + 1 >= kRetries)
            {
                throw StoreError(std::string("PostgreSQL kept aborting the transaction: ") + error.what());
            }
        }
        catch (const pqxx::broken_connection& error)
        {
            // Keeps the dead connection out of the idle list and frees its slot for a new one.
            lease.MarkBroken();
            if (attempt + 1 >= kRetries)
            {
                throw StoreError(std::string("PostgreSQL connection lost: ") + error.what());
            }
        }
        catch (const pqxx::sql_error& error)
        {
            // Other SQL errors would most likely fail again, so they are not retried. An aborted
            // transaction is also an sql_error, so its handler has to come before this one.
            throw StoreError(std::string("PostgreSQL: ") + error.what());
        }
    }
}

} // namespace sf::backend
