// The storage interface every backend (SQLite, PostgreSQL) implements. A write transaction first locks the
// player it is about, so that one player's changes are serialised while other players proceed.
#pragma once

#include "backend/storage/StoreTransaction.h"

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

    virtual int schemaVersion() const = 0;
    virtual std::string_view dialect() const = 0;
};

} // namespace sf::backend
