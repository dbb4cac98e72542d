// Typed reads and writes of one player's rows inside an open transaction. All of the backend's player SQL lives
// here, with bound parameters only.
#pragma once

#include "backend/storage/StoreTransaction.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sf::backend
{

// The defaults describe a row not yet read; player() fills every field from the database.
struct PlayerRow
{
    std::string playerId;
    bool isDeveloper = false;
    std::string activeLoadoutKey;
    std::int64_t reputationLevel = 1;
    std::int64_t reputationXp = 0;
    std::int64_t battlesCompleteCount = 0;
    std::int64_t chestsEarned = 0;
    // Milliseconds, as passed to RecordBattle; empty when the column is NULL.
    std::optional<std::int64_t> lastBattleCompletedAt;
};

// One component owned by the player. GrantTokens creates it at level 1 with the first tokens.
struct ItemInstance
{
    std::string itemId;
    std::string itemClass;
    std::int64_t level = 1;
    // Tokens held now; GrantTokens stops the sum at the int32 maximum.
    std::int64_t tokens = 0;
};

// The position is not part of the row: it is passed apart to InsertLoadout and shows only as the
// order of Loadouts().
struct LoadoutRow
{
    // Together with the player id this finds the row in UpdateLoadout, so it cannot be changed
    // through that method.
    std::string key;
    std::string name;
    std::string hull;
    std::string weapon;
    std::string captain;
};

// A chest being filled with stars. GrantStars adds to the first slot, by slot id, that still has
// room.
struct StarSlot
{
    std::int64_t slotId = 0;
    std::string chestId;
    // Filled by GrantStars up to the requiredStars of the slot's chest.
    std::int64_t stars = 0;
    // Written together with unlockEndsAt by StartSlot; the end time is worked out by its caller.
    std::optional<std::int64_t> unlockStartedAt;
    std::optional<std::int64_t> unlockEndsAt;
};

// Written as it stands by RecordBattle, which adds the player id and the completion time.
struct BattleAudit
{
    std::string battleId;
    std::int64_t scoreSent = 0;
    std::int64_t scoreUsed = 0;
    std::int64_t position = 0;
    std::int64_t numberOfPlayers = 0;
    std::int64_t stars = 0;
    std::string flags;
};

class PlayerData
{
public:
    PlayerData(StoreTransaction& tx, std::string playerId);

    // The player row, read once per transaction; nothing when the account does not exist.
    const PlayerRow* player();
    // Returns the id given at construction, even when no such account exists.
    const std::string& playerId() const { return _playerId; }

    std::int64_t Balance(const std::string& currencyCode);
    std::map<std::string, std::int64_t> Balances();
    void SetBalance(const std::string& currencyCode, std::int64_t balance);

    std::vector<ItemInstance> Instances();
    std::optional<ItemInstance> Instance(const std::string& itemId);
    void InsertInstance(const ItemInstance& instance, std::int64_t nowMs);
    void UpdateInstance(const std::string& itemId, std::int64_t level, std::int64_t tokens);

    std::vector<LoadoutRow> Loadouts();
    void InsertLoadout(const LoadoutRow& loadout, std::int64_t position);
    void UpdateLoadout(const LoadoutRow& loadout);
    void SetActiveLoadout(const std::string& key);

    std::vector<std::int32_t> ClaimedLevels();
    // False when the level was already claimed.
    bool InsertClaim(std::int64_t level, std::int64_t nowMs);
    void SetReputation(std::int64_t level, std::int64_t xp);

    // In index order.
    std::vector<StarSlot> Slots();
    void AppendSlot(const std::string& chestId, std::int64_t stars, std::int64_t nowMs);
    void SetSlotStars(std::int64_t slotId, std::int64_t stars);
    void StartSlot(std::int64_t slotId, std::int64_t startedAt, std::int64_t endsAt);
    void DeleteSlot(std::int64_t slotId);
    void SetChestsEarned(std::int64_t chestsEarned);

    std::int64_t LandNextIndex(const std::string& landId);
    void SetLandNextIndex(const std::string& landId, std::int64_t nextIndex);

    void AddUnlockTag(const std::string& tagId);

    void RecordBattle(const BattleAudit& audit, std::int64_t nowMs);
    void LogGrant(const std::string& source, const std::string& requestJson, const std::string& actualRewardsJson,
                  std::int64_t nowMs);

private:
    // Held by reference, so the transaction must outlive this object.
    StoreTransaction& _tx;
    std::string _playerId;
    std::optional<PlayerRow> _player;
    // Tells "not looked up yet" from "looked up and not found", which an empty _player alone
    // cannot.
    bool _playerLoaded = false;
};

} // namespace sf::backend
