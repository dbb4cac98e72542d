// A bounded pool of database connections: a worker borrows one for a transaction and gives it back.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sf::backend
{

// The count of open connections covers idle ones, lent ones and those still being opened, and
// stays within the maximum. The pool must outlive its leases, since they hold a plain pointer to
// it.
template <typename Connection> class ConnectionPool
{
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    // Returns the connection to the pool when it goes out of scope, unless it was marked broken.
    class Lease
    {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : _pool(&pool), _connection(std::move(connection))
        {
        }
        Lease(Lease&& other) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease()
        {
            if (_pool)
            {
                _pool->Return(std::move(_connection));
            }
        }
        Connection& operator*() { return *_connection; }
        Connection* operator->() { return _connection.get(); }
        // Destroys the connection at once. The destructor then returns a null pointer, which frees
        // the slot, so the lease must not be dereferenced after this call.
        void MarkBroken() { _connection.reset(); }

    private:
        ConnectionPool* _pool;
        std::unique_ptr<Connection> _connection;
    };

    ConnectionPool(Factory factory, std::size_t maxConnections)
        : _factory(std::move(factory)), _maxConnections(maxConnections)
    {
    }

    Lease Acquire()
    {
        std::unique_lock lock(_mutex);
        // Blocks without a timeout until a connection is idle or there is room to open one.
        _available.wait(lock, [&] { return !_idle.empty() || _open < _maxConnections; });
        if (!_idle.empty())
        {
            auto connection = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(connection));
        }
        // The slot is claimed before unlocking, so slow connects run outside the lock without
        // letting other threads exceed the limit.
        ++_open;
        lock.unlock();
        try
        {
            return Lease(*this, _factory());
        }
        catch (...)
        {
            // A failed factory call gives its slot back and wakes a waiter, who may then try to
            // connect.
            Return(nullptr);
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Connection> connection)
    {
        {
            std::lock_guard lock(_mutex);
            if (connection)
            {
                _idle.push_back(std::move(connection));
            }
            else
            {
                --_open;
            }
        }
        // One return frees one place, so waking one waiter is enough.
        _available.notify_one();
    }

    Factory _factory;
    std::size_t _maxConnections;
    std::size_t _open = 0;
    std::vector<std::unique_ptr<Connection>> _idle;
    std::mutex _mutex;
    std::condition_variable _available;
};

} // namespace sf::backend
