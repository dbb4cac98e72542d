/*
 * Turns the database setting into an open backend. OpenStore first runs CheckDatabaseSetting and
 * throws StoreError with the reason it gives, then picks PostgreSQL or SQLite by the prefix of the
 * text.
 */
#include "backend/storage/StoreFactory.h"

#include "backend/storage/PostgresStore.h"
#include "backend/storage/SqliteStore.h"
#include "backend/storage/StoreError.h"

namespace sf::backend
{

namespace
{

constexpr std::string_view kSqlitePrefix = "sqlite:";

bool IsPostgresUrl(const std::string& database)
{
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

} // namespace

std::string CheckDatabaseSetting(const std::string& database)
{
    if (database.starts_with(kSqlitePrefix))
    {
        // "sqlite:" alone is exactly as long as the prefix, so it is refused.
        return database.size() > kSqlitePrefix.size() ? "" : "sqlite: needs a file name";
    }
    if (IsPostgresUrl(database))
    {
        return "";
    }
    return "must be sqlite:FILE or a postgresql:// URL";
}

std::unique_ptr<Store> OpenStore(const StoreOpenOptions& options)
{
    if (const std::string problem = CheckDatabaseSetting(options.database); !problem.empty())
    {
        throw StoreError("database setting " + problem);
    }
    if (IsPostgresUrl(options.database))
    {
        return std::make_unique<PostgresStore>(PostgresStoreOptions{options.database, options.maxConnections});
    }
    // The check above leaves only the sqlite: form here, so the prefix can be cut off:
    // "sqlite:game.db" opens "game.db".
    return std::make_unique<SqliteStore>(SqliteStoreOptions{options.database.substr(kSqlitePrefix.size()),
                                                            options.sqliteSynchronousFull, options.maxConnections});
}

} // namespace sf::backend
