// The storage interface every backend (SQLite, PostgreSQL) implements. A write transaction first locks the
// player it is about, so that one player's changes are serialised while other players proceed.
#pragma once

#include "backend/storage/StoreTransaction.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace sf::backend
{

using TransactionBody = std::function<void(StoreTransaction&)>;

class Store
{
public:
    virtual ~Store() = default;

    // Runs `body` in one transaction that commits when it returns and rolls back when it throws. `lockPlayerId`
    // may be empty (account creation). The body can run more than once when the database asks for a retry.
    virtual void Write(std::string_view lockPlayerId, const TransactionBody& body) = 0;
    // A read-only transaction without the player lock.
    virtual void Read(const TransactionBody& body) = 0;
    // A write nobody waits on (the event row of a read): it may join a later batch, and is lost with a crash
    // before that. `onFailure` hears of a failure. By default it runs at once.
    virtual void WriteDetached(TransactionBody body, std::function<void(const std::exception&)> onFailure)
    {
        try
        {
            Write({}, body);
        }
        catch (const std::exception& error)
        {
            onFailure(error);
        }
    }

    virtual int schemaVersion() const = 0;
    virtual std::string_view dialect() const = 0;
};

} // namespace sf::backend
