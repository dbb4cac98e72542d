// The default store: one SQLite file in WAL mode with synchronous=FULL, so an answered grant survives a crash.
// Writes are group-committed: one writer thread takes every queued write, runs each in a savepoint of its own, and
// commits them together with one fsync before any of them returns.
#pragma once

#include "backend/storage/ConnectionPool.h"
#include "backend/storage/Store.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    void WriteDetached(TransactionBody body, std::function<void(const std::exception&)> onFailure) override;

    int schemaVersion() const override { return _schemaVersion; }
    std::string_view dialect() const override { return "sqlite"; }

    // Writes committed together at most.
    static constexpr std::size_t kMaxBatch = 512;

    class Connection;
    struct PendingWrite;

private:
    void Enqueue(const std::shared_ptr<PendingWrite>& write);
    void WriterLoop();
    void CommitBatch(std::vector<std::shared_ptr<PendingWrite>> batch);

    SqliteStoreOptions _options;
    std::unique_ptr<ConnectionPool<Connection>> _pool;
    int _schemaVersion = 0;

    std::unique_ptr<Connection> _writer;
    std::mutex _queueMutex;
    std::condition_variable _queued;
    std::deque<std::shared_ptr<PendingWrite>> _queue;
    bool _stopping = false;
    std::thread _writerThread;
};

} // namespace sf::backend
