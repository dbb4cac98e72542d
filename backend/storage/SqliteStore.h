// The default store: one SQLite file in WAL mode with synchronous=FULL, so an answered grant survives a crash.
#pragma once

#include "backend/storage/ConnectionPool.h"
#include "backend/storage/Store.h"

#include <memory>
#include <mutex>
#include <string>

namespace sf::backend
{

struct SqliteStoreOptions
{
    std::string path;
    // Only throwaway databases (the fuzzer) turn this off.
    bool synchronousFull = true;
    std::size_t maxConnections = 8;
};

class SqliteStore : public Store
{
public:
    // Opens or creates the file and applies the built-in migrations; throws StoreError with the reason.
    explicit SqliteStore(SqliteStoreOptions options);
    ~SqliteStore() override;

    void Write(std::string_view lockPlayerId, const TransactionBody& body) override;
    void Read(const TransactionBody& body) override;

    int schemaVersion() const override { return _schemaVersion; }
    std::string_view dialect() const override { return "sqlite"; }

    class Connection;

private:
    SqliteStoreOptions _options;
    std::unique_ptr<ConnectionPool<Connection>> _pool;
    // SQLite has one writer at a time anyway; queueing writers here is cheaper than its busy-wait backoff.
    std::mutex _writerMutex;
    int _schemaVersion = 0;
};

} // namespace sf::backend
