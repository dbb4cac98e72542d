// Accounts and sessions: custom-id login (creating the account with its starter kit), token checks, and the
// development-account flag. Custom ids and tokens are stored only as hashes.
#pragma once

#include "backend/core/BackendSettings.h"
#include "backend/core/Clock.h"
#include "backend/core/Content.h"
#include "backend/storage/Store.h"

#include <string>
#include <string_view>

namespace sf::backend
{

struct LoginResult
{
    std::string playerId;
    std::string sessionTicket;
    std::string entityToken;
    bool newlyCreated = false;
};

// Reads carry the session ticket, functions the entity token.
enum class eTokenKind
{
    SessionTicket,
    EntityToken
};

class Accounts
{
public:
    Accounts(Store& store, const Content& content, const BackendSettings& settings, const Clock& clock);

    // Throws DomainError: Forbidden for a wrong title id, InvalidRequest for a malformed custom id, NotFound when
    // the account does not exist and may not be created.
    LoginResult Login(std::string_view titleId, std::string_view customId, bool createAccount);

    // The player of a live session; throws DomainError Unauthorized for a missing, unknown or expired token.
    std::string Authenticate(eTokenKind kind, std::string_view token);

    // Marks a development account; false when there is no such player.
    static bool GrantDeveloper(Store& store, const std::string& playerId);
    // Deletes every expired session and request id past its keep time, whoever they belong to; returns how many.
    static std::int64_t PurgeExpired(Store& store, std::int64_t nowMs);

    // 1 to 64 characters of [A-Za-z0-9-].
    static bool IsValidCustomId(std::string_view customId);

private:
    void CreateAccount(StoreTransaction& tx, const std::string& playerId, const std::string& customIdHash,
                       std::int64_t nowMs);

    Store& _store;
    const Content& _content;
    const BackendSettings& _settings;
    const Clock& _clock;
};

} // namespace sf::backend
