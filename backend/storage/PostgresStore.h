// The store for several server instances: PostgreSQL through libpqxx, a small connection pool, and a
// `FOR UPDATE` lock on the player row at the start of every write transaction.
#pragma once

#include "backend/storage/ConnectionPool.h"
#include "backend/storage/Store.h"

#include <memory>
#include <string>

namespace sf::backend
{

struct PostgresStoreOptions
{
    // A libpq connection URL or key=value string; the password may come from PGPASSWORD instead.
    std::string connection;
    std::size_t maxConnections = 16;
};

class PostgresStore : public Store
{
public:
    explicit PostgresStore(PostgresStoreOptions options);
    ~PostgresStore() override;

    void Write(std::string_view lockPlayerId, const TransactionBody& body) override;
    void Read(const TransactionBody& body) override;

    int schemaVersion() const override { return _schemaVersion; }
    std::string_view dialect() const override { return "postgresql"; }

    class Connection;

private:
    void Run(bool write, std::string_view lockPlayerId, const TransactionBody& body);

    PostgresStoreOptions _options;
    std::unique_ptr<ConnectionPool<Connection>> _pool;
    int _schemaVersion = 0;
};

} // namespace sf::backend
