/*
 * Logs players in by custom id, checks the tokens they send afterwards, and clears out expired
 * rows. Login finds or creates the player, issues two fresh tokens and stores their hashes in one
 * sessions row, all in one write transaction. Authenticate later hashes the presented token, finds
 * that row by the column for its kind, and moves the expiry forward as the session is used. A
 * session ends at the earlier of two limits, a sliding one counted from its last recorded use and
 * a fixed one counted from its creation. Account creation trusts that the content passed its load
 * checks.
 */
#include "backend/core/Accounts.h"

#include "backend/core/Crypto.h"
#include "backend/core/DomainError.h"
#include "backend/core/PlayerData.h"
#include "backend/storage/StoreError.h"

#include <algorithm>
#include <cctype>

namespace sf::backend
{

namespace
{

// 64-bit because day counts are multiplied by it: 30 days are 2,592,000,000 ms, more than a 32-bit
// int holds.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
// Refreshing last_used_at on every call would turn each read into a write; this often keeps the sliding expiry
// accurate enough for a window of days.
constexpr std::int64_t kSessionTouchIntervalMs = 5LL * 60 * 1000;
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kPlayerIdBytes = 16;
constexpr std::size_t kMaxCustomIdLength = 64;
// Used by both Login and PurgeExpired, so the two delete request ids at the same age.
constexpr std::int64_t kIdempotencyKeepMs = kDayMs;
// Counts the first try too: the third unique violation in a row is passed on to the caller.
constexpr int kLoginAttempts = 3;

} // namespace

// Keeps references only, so the store, content, settings and clock must outlive this object.
Accounts::Accounts(Store& store, const Content& content, const BackendSettings& settings, const Clock& clock)
    : _store(store), _content(content), _settings(settings), _clock(clock)
{
}

bool Accounts::IsValidCustomId(std::string_view customId)
{
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 0x7f.
    return !customId.empty() && customId.size() <= kMaxCustomIdLength &&
           std::all_of(customId.begin(), customId.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

LoginResult Accounts::Login(std::string_view titleId, std::string_view customId, bool createAccount)
{
    if (titleId != _settings.titleId)
    {
        throw DomainError(eDomainError::Forbidden, "wrong title id");
    }
    if (!IsValidCustomId(customId))
    {
        throw DomainError(eDomainError::InvalidRequest, "customId must be 1-64 characters of A-Z, a-z, 0-9 and -");
    }
    // The lookup works only while the pepper stays the same: with another pepper an existing
    // custom id hashes differently and its account is no longer found.
    const std::string customIdHash = HashHex(customId, _settings.customIdPepper);
    for (int attempt = 1;; ++attempt)
    {
        LoginResult result;
        try
        {
            // No player id is passed, unlike the other per-player writes, because the player is
            // known only after the query inside.
            _store.Write(
                {},
                [&](StoreTransaction& tx)
                {
                    const std::int64_t now = _clock.NowMs();
                    // Starts clean each time the lambda runs, so a newlyCreated flag from an
                    // abandoned run cannot remain.
                    result = LoginResult{};
                    const SqlRows found =
                        tx.Query("SELECT player_id FROM players WHERE custom_id_hash = ?", {customIdHash});
                    if (!found.empty())
                    {
                        result.playerId = found[0].Text(0);
                    }
                    else if (!createAccount)
                    {
                        throw DomainError(eDomainError::NotFound, "no account for this custom id");
                    }
                    else
                    {
                        result.playerId = RandomHex(kPlayerIdBytes);
                        result.newlyCreated = true;
                        CreateAccount(tx, result.playerId, customIdHash, now);
                    }
                    result.sessionTicket = RandomToken(kTokenBytes);
                    result.entityToken = RandomToken(kTokenBytes);
                    // A new session has the same start for both limits, so the shorter one
                    // decides: with 7 sliding and 30 maximum days it expires 7 days from now.
                    const std::int64_t expires =
                        now + std::min<std::int64_t>(_settings.sessionSlidingDays, _settings.sessionMaxDays) * kDayMs;
                    // Earlier sessions stay valid until they expire: calls of the previous login may still be in
                    // flight.
                    tx.Execute("DELETE FROM sessions WHERE player_id = ? AND expires_at <= ?", {result.playerId, now});
                    // Limited to this player, which keeps the work of a login small; PurgeExpired
                    // does the same for everyone.
                    tx.Execute("DELETE FROM idempotency WHERE player_id = ? AND created_at < ?",
                               {result.playerId, now - kIdempotencyKeepMs});
                    // The plain tokens leave only through the result. Their hashes take no pepper,
                    // and Authenticate must hash in the same way to find the row.
                    tx.Execute("INSERT INTO sessions (session_ticket_hash, entity_token_hash, player_id, created_at, "
                               "last_used_at, "
                               "expires_at) VALUES (?, ?, ?, ?, ?, ?)",
                               {HashHex(result.sessionTicket), HashHex(result.entityToken), result.playerId, now, now,
                                expires});
                    tx.Execute("UPDATE players SET last_login_at = ? WHERE player_id = ?", {now, result.playerId});
                });
            return result;
        }
        catch (const UniqueViolationError&)
        {
            // A parallel first login of the same custom id created the account first: read it again.
            if (attempt >= kLoginAttempts)
            {
                throw;
            }
        }
    }
}

void Accounts::CreateAccount(StoreTransaction& tx, const std::string& playerId, const std::string& customIdHash,
                             std::int64_t nowMs)
{
    // Runs inside Login's transaction, so the player row, the starter kit and the first session
    // are written together or not at all.
    const StarterKit& kit = _content.starterKit();
    tx.Execute("INSERT INTO players (player_id, custom_id_hash, is_developer, active_loadout_key, reputation_level, "
               "reputation_xp, battles_complete_count, chests_earned, created_at, last_login_at) "
               "VALUES (?, ?, 0, ?, ?, ?, 0, 0, ?, ?)",
               {playerId, customIdHash, kit.activeLoadoutKey, static_cast<std::int64_t>(kit.reputationLevel),
                static_cast<std::int64_t>(kit.reputationXp), nowMs, nowMs});
    PlayerData player(tx, playerId);
    for (const StarterItem& item : kit.items)
    {
        // The lookup result is used without a null check; this relies on ContentLoader refusing a
        // kit whose item is not in the catalog. The currency lookup below relies on it likewise.
        player.InsertInstance({item.itemId, _content.FindCatalogItem(item.itemId)->itemClass, item.level, item.tokens},
                              nowMs);
    }
    for (const auto& [currencyId, amount] : kit.currencies)
    {
        // Content names a currency by id, while balances are stored under its code.
        player.SetBalance(_content.FindCurrency(currencyId)->code, amount);
    }
    std::int64_t position = 0;
    for (const StarterLoadout& loadout : kit.loadouts)
    {
        // The position preserves the order of the loadouts in the kit, counted from 0.
        player.InsertLoadout({loadout.key, loadout.name, loadout.hull, loadout.weapon, loadout.captain}, position++);
    }
    for (const std::int32_t level : kit.claimedLevels)
    {
        player.InsertClaim(level, nowMs);
    }
    // Every land gets a row starting at its first battle, including lands whose reputation lock
    // the player has not reached.
    for (const LandConfig& land : _content.lands())
    {
        player.SetLandNextIndex(land.landId, 0);
    }
}

std::string Accounts::Authenticate(eTokenKind kind, std::string_view token)
{
    if (token.empty())
    {
        throw DomainError(eDomainError::Unauthorized, "missing token");
    }
    // A column name cannot be a bound parameter, so the choice is between two fixed statements;
    // the token hash itself is always bound.
    const char* sql = kind == eTokenKind::SessionTicket
                          ? "SELECT player_id, created_at, last_used_at, expires_at FROM sessions "
                            "WHERE session_ticket_hash = ?"
                          : "SELECT player_id, created_at, last_used_at, expires_at FROM sessions "
                            "WHERE entity_token_hash = ?";
    const std::string tokenHash = HashHex(token);
    SqlRows rows;
    _store.Read([&](StoreTransaction& tx) { rows = tx.Query(sql, {tokenHash}); });
    const std::int64_t now = _clock.NowMs();
    // A session is already dead at the exact millisecond of its expiry, matching the <= in the
    // deletes.
    if (rows.empty() || now >= rows[0].Int(3))
    {
        throw DomainError(eDomainError::Unauthorized, "unknown or expired token");
    }
    const std::string playerId = rows[0].Text(0);
    const std::int64_t createdAt = rows[0].Int(1);
    const std::int64_t lastUsedAt = rows[0].Int(2);
    // A call 4 minutes after the last recorded use leaves the row alone; one after 5 minutes or
    // more rewrites it.
    if (now - lastUsedAt >= kSessionTouchIntervalMs)
    {
        // With 7 sliding and 30 maximum days, use on day 10 moves the expiry to day 17, but use on
        // day 26 gives day 30, not 33, because the limit from creation wins.
        const std::int64_t expires =
            std::min(now + _settings.sessionSlidingDays * kDayMs, createdAt + _settings.sessionMaxDays * kDayMs);
        const char* touch = kind == eTokenKind::SessionTicket
                                ? "UPDATE sessions SET last_used_at = ?, expires_at = ? WHERE session_ticket_hash = ?"
                                : "UPDATE sessions SET last_used_at = ?, expires_at = ? WHERE entity_token_hash = ?";
        _store.Write(playerId, [&](StoreTransaction& tx) { tx.Execute(touch, {now, expires, tokenHash}); });
    }
    return playerId;
}

std::int64_t Accounts::PurgeExpired(Store& store, std::int64_t nowMs)
{
    std::int64_t removed = 0;
    store.Write({},
                [&](StoreTransaction& tx)
                {
                    // Assigns before the next line adds, so the count starts afresh if the lambda
                    // is run again.
                    removed = tx.Execute("DELETE FROM sessions WHERE expires_at <= ?", {nowMs});
                    removed += tx.Execute("DELETE FROM idempotency WHERE created_at < ?", {nowMs - kIdempotencyKeepMs});
                });
    return removed;
}

bool Accounts::GrantDeveloper(Store& store, const std::string& playerId)
{
    bool changed = false;
    // The affected row count tells whether the player exists, so no separate query is needed.
    store.Write(playerId, [&](StoreTransaction& tx)
                { changed = tx.Execute("UPDATE players SET is_developer = 1 WHERE player_id = ?", {playerId}) > 0; });
    return changed;
}

} // namespace sf::backend
