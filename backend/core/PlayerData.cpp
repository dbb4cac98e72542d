/*
 * The methods run their SQL at once through the StoreTransaction given to the constructor, with
 * the player id bound in, so a later read sees the earlier writes. The players row is the one
 * thing kept in memory: player() loads it on first use, and the setters for the active loadout,
 * reputation and chest count write the table first, then put the same value in the kept row.
 * Balances, items, loadouts, slots and land progress are read from the database on each call.
 * Nothing here commits; that stays with the owner of the transaction.
 */
#include "backend/core/PlayerData.h"

#include <stdexcept>

namespace sf::backend
{

// Runs no query, so an unknown player id shows up only when player() returns null.
PlayerData::PlayerData(StoreTransaction& tx, std::string playerId) : _tx(tx), _playerId(std::move(playerId)) {}

// The pointer leads into _player, which is filled at most once and then changed in place. A caller
// holding it across SetReputation or SetChestsEarned therefore sees the new values; copy a field
// first if the old one is needed.
const PlayerRow* PlayerData::player()
{
    if (!_playerLoaded)
    {
        // Set whatever the query finds, so a missing account is also looked up just once.
        _playerLoaded = true;
        const SqlRows rows = _tx.Query("SELECT is_developer, active_loadout_key, reputation_level, reputation_xp, "
                                       "battles_complete_count, chests_earned, last_battle_completed_at "
                                       "FROM players WHERE player_id = ?",
                                       {_playerId});
        if (!rows.empty())
        {
            const SqlRow& row = rows[0];
            // The column indexes follow the SELECT list above, so both must change together. The
            // last column may be NULL and stays an empty optional.
            _player = PlayerRow{_playerId,  row.Int(0) != 0, row.Text(1), row.Int(2),
                                row.Int(3), row.Int(4),      row.Int(5),  row.OptionalInt(6)};
        }
    }
    return _player ? &*_player : nullptr;
}

// A currency without a row counts as 0, so a caller cannot tell it from a stored 0.
std::int64_t PlayerData::Balance(const std::string& currencyCode)
{
    const SqlRows rows = _tx.Query("SELECT balance FROM currency_balances WHERE player_id = ? AND currency_code = ?",
                                   {_playerId, currencyCode});
    return rows.empty() ? 0 : rows[0].Int(0);
}

// Holds only currencies that have a row; unlike Balance, it gives no 0 for the others.
std::map<std::string, std::int64_t> PlayerData::Balances()
{
    std::map<std::string, std::int64_t> balances;
    for (const SqlRow& row :
         _tx.Query("SELECT currency_code, balance FROM currency_balances WHERE player_id = ?", {_playerId}))
    {
        balances[row.Text(0)] = row.Int(1);
    }
    return balances;
}

// Stores an absolute balance, not a difference. The upsert makes the first write for a currency
// work like any later one, and caps are applied by the caller, as GrantCurrency does.
void PlayerData::SetBalance(const std::string& currencyCode, std::int64_t balance)
{
    _tx.Execute("INSERT INTO currency_balances (player_id, currency_code, balance) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, currency_code) DO UPDATE SET balance = excluded.balance",
                {_playerId, currencyCode, balance});
}

std::vector<ItemInstance> PlayerData::Instances()
{
    std::vector<ItemInstance> instances;
    // Items first granted in one request can share the same acquired_at, so item_id breaks the tie
    // and keeps the order stable.
    for (const SqlRow& row : _tx.Query("SELECT item_id, item_class, level, tokens FROM item_instances "
                                       "WHERE player_id = ? ORDER BY acquired_at, item_id",
                                       {_playerId}))
    {
        instances.push_back({row.Text(0), row.Text(1), row.Int(2), row.Int(3)});
    }
    return instances;
}

std::optional<ItemInstance> PlayerData::Instance(const std::string& itemId)
{
    const SqlRows rows =
        _tx.Query("SELECT item_id, item_class, level, tokens FROM item_instances WHERE player_id = ? AND item_id = ?",
                  {_playerId, itemId});
    if (rows.empty())
    {
        return std::nullopt;
    }
    return ItemInstance{rows[0].Text(0), rows[0].Text(1), rows[0].Int(2), rows[0].Int(3)};
}

// Has no conflict clause, so look the item up with Instance first and use UpdateInstance when it
// is there, as GrantTokens does.
void PlayerData::InsertInstance(const ItemInstance& instance, std::int64_t nowMs)
{
    _tx.Execute("INSERT INTO item_instances (player_id, item_id, item_class, level, tokens, acquired_at) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {_playerId, instance.itemId, instance.itemClass, instance.level, instance.tokens, nowMs});
}

// Writes both columns, so a caller changing one must pass the current value of the other. An item
// the player does not own matches no row, and nothing is reported.
void PlayerData::UpdateInstance(const std::string& itemId, std::int64_t level, std::int64_t tokens)
{
    _tx.Execute("UPDATE item_instances SET level = ?, tokens = ? WHERE player_id = ? AND item_id = ?",
                {level, tokens, _playerId, itemId});
}

std::vector<LoadoutRow> PlayerData::Loadouts()
{
    std::vector<LoadoutRow> loadouts;
    for (const SqlRow& row : _tx.Query("SELECT loadout_key, name, hull_id, weapon_id, captain_id FROM loadouts "
                                       "WHERE player_id = ? ORDER BY position",
                                       {_playerId}))
    {
        loadouts.push_back({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4)});
    }
    return loadouts;
}

void PlayerData::InsertLoadout(const LoadoutRow& loadout, std::int64_t position)
{
    _tx.Execute("INSERT INTO loadouts (player_id, loadout_key, position, name, hull_id, weapon_id, captain_id) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {_playerId, loadout.key, position, loadout.name, loadout.hull, loadout.weapon, loadout.captain});
}

// Leaves position alone, so an edited loadout keeps its place in Loadouts().
void PlayerData::UpdateLoadout(const LoadoutRow& loadout)
{
    _tx.Execute("UPDATE loadouts SET name = ?, hull_id = ?, weapon_id = ?, captain_id = ? "
                "WHERE player_id = ? AND loadout_key = ?",
                {loadout.name, loadout.hull, loadout.weapon, loadout.captain, _playerId, loadout.key});
}

void PlayerData::SetActiveLoadout(const std::string& key)
{
    _tx.Execute("UPDATE players SET active_loadout_key = ? WHERE player_id = ?", {key, _playerId});
    // If this call is the first to load the row, it already reads the key just written and the
    // assignment repeats it. For a missing account there is no kept row to change.
    if (player())
    {
        _player->activeLoadoutKey = key;
    }
}

std::vector<std::int32_t> PlayerData::ClaimedLevels()
{
    std::vector<std::int32_t> levels;
    for (const SqlRow& row :
         _tx.Query("SELECT level FROM reputation_claims WHERE player_id = ? ORDER BY level", {_playerId}))
    {
        levels.push_back(static_cast<std::int32_t>(row.Int(0)));
    }
    return levels;
}

// The insert doubles as the check: a repeated (player, level) pair hits the conflict clause and
// changes no row, so the count is 0 and the result false. Give the level's rewards only on true.
bool PlayerData::InsertClaim(std::int64_t level, std::int64_t nowMs)
{
    return _tx.Execute("INSERT INTO reputation_claims (player_id, level, claimed_at) VALUES (?, ?, ?) "
                       "ON CONFLICT (player_id, level) DO NOTHING",
                       {_playerId, level, nowMs}) == 1;
}

// Both values are stored as given; turning XP into levels is done in GrantXp.
void PlayerData::SetReputation(std::int64_t level, std::int64_t xp)
{
    _tx.Execute("UPDATE players SET reputation_level = ?, reputation_xp = ? WHERE player_id = ?",
                {level, xp, _playerId});
    if (player())
    {
        _player->reputationLevel = level;
        _player->reputationXp = xp;
    }
}

std::vector<StarSlot> PlayerData::Slots()
{
    std::vector<StarSlot> slots;
    for (const SqlRow& row : _tx.Query("SELECT slot_id, chest_id, stars, unlock_started_at, unlock_ends_at "
                                       "FROM star_slots WHERE player_id = ? ORDER BY slot_id",
                                       {_playerId}))
    {
        slots.push_back({row.Int(0), row.Text(1), row.Int(2), row.OptionalInt(3), row.OptionalInt(4)});
    }
    return slots;
}

// The slot id is not passed in but assigned by the database, so call Slots() again to learn it
// before using SetSlotStars or StartSlot.
void PlayerData::AppendSlot(const std::string& chestId, std::int64_t stars, std::int64_t nowMs)
{
    _tx.Execute("INSERT INTO star_slots (player_id, chest_id, stars, created_at) VALUES (?, ?, ?, ?)",
                {_playerId, chestId, stars, nowMs});
}

void PlayerData::SetSlotStars(std::int64_t slotId, std::int64_t stars)
{
    // The player id in the condition keeps a slot id of another player from matching; StartSlot
    // and DeleteSlot do the same.
    _tx.Execute("UPDATE star_slots SET stars = ? WHERE slot_id = ? AND player_id = ?", {stars, slotId, _playerId});
}

void PlayerData::StartSlot(std::int64_t slotId, std::int64_t startedAt, std::int64_t endsAt)
{
    _tx.Execute("UPDATE star_slots SET unlock_started_at = ?, unlock_ends_at = ? WHERE slot_id = ? AND player_id = ?",
                {startedAt, endsAt, slotId, _playerId});
}

void PlayerData::DeleteSlot(std::int64_t slotId)
{
    _tx.Execute("DELETE FROM star_slots WHERE slot_id = ? AND player_id = ?", {slotId, _playerId});
}

// This count also picks the chest of the next slot in GrantStars, so changing it changes which
// chest comes next.
void PlayerData::SetChestsEarned(std::int64_t chestsEarned)
{
    _tx.Execute("UPDATE players SET chests_earned = ? WHERE player_id = ?", {chestsEarned, _playerId});
    if (player())
    {
        _player->chestsEarned = chestsEarned;
    }
}

// A land without a row starts at index 0.
std::int64_t PlayerData::LandNextIndex(const std::string& landId)
{
    const SqlRows rows =
        _tx.Query("SELECT next_index FROM land_progress WHERE player_id = ? AND land_id = ?", {_playerId, landId});
    return rows.empty() ? 0 : rows[0].Int(0);
}

void PlayerData::SetLandNextIndex(const std::string& landId, std::int64_t nextIndex)
{
    _tx.Execute("INSERT INTO land_progress (player_id, land_id, next_index) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, land_id) DO UPDATE SET next_index = excluded.next_index",
                {_playerId, landId, nextIndex});
}

// Adding a tag the player already has changes nothing and is no error.
void PlayerData::AddUnlockTag(const std::string& tagId)
{
    _tx.Execute("INSERT INTO unlock_tags (player_id, tag_id) VALUES (?, ?) ON CONFLICT (player_id, tag_id) DO NOTHING",
                {_playerId, tagId});
}

void PlayerData::RecordBattle(const BattleAudit& audit, std::int64_t nowMs)
{
    _tx.Execute("INSERT INTO battle_results (player_id, battle_id, score_sent, score_used, position, "
                "number_of_players, stars, flags, completed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {_playerId, audit.battleId, audit.scoreSent, audit.scoreUsed, audit.position, audit.numberOfPlayers,
                 audit.stars, audit.flags, nowMs});
    // The count is raised inside SQL, so the stored value does not depend on what the kept row
    // holds.
    _tx.Execute("UPDATE players SET battles_complete_count = battles_complete_count + 1, last_battle_completed_at = ? "
                "WHERE player_id = ?",
                {nowMs, _playerId});
    if (player())
    {
        _player->battlesCompleteCount += 1;
        _player->lastBattleCompletedAt = nowMs;
    }
}

// Both JSON texts are stored as given, without being parsed.
void PlayerData::LogGrant(const std::string& source, const std::string& requestJson,
                          const std::string& actualRewardsJson, std::int64_t nowMs)
{
    _tx.Execute("INSERT INTO grant_log (player_id, source, request_json, actual_rewards_json, created_at) "
                "VALUES (?, ?, ?, ?, ?)",
                {_playerId, source, requestJson, actualRewardsJson, nowMs});
}

} // namespace sf::backend
