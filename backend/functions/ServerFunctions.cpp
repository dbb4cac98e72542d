/*
 * Holds the handlers behind the server functions and registers them by name. A handler reads its
 * parameters, checks them against the content and the player's state, throws FunctionError at the
 * first broken rule, then changes the player through PlayerData and returns JSON. The surrounding
 * transaction belongs to FunctionExecutor, so a throw also undoes writes made earlier in the
 * handler. Handlers that pay out share one path: RewardGranter fills a list of results, LogGrant
 * stores it and RewardsResponseJson returns it. Time comes from the context, so all steps of a
 * call see the same moment.
 */
#include "backend/functions/ServerFunctions.h"

#include "backend/core/BattleList.h"
#include "backend/core/DomainError.h"
#include "backend/core/FunctionError.h"
#include "backend/core/RewardGranter.h"
#include "backend/core/StarSystem.h"
#include "protocol/BattleCompletion.h"
#include "protocol/ItemClasses.h"

#include <algorithm>
#include <utility>

namespace sf::backend
{

namespace
{

namespace key = protocol::key;

// Counted in code points, not bytes. SetUnitLoadoutName spells the number out in its error text,
// so the two change together.
constexpr std::size_t kUsernameCharacterLimit = 12;
// The error text in DebugGiveUserRewards repeats this number.
constexpr std::size_t kMaxDebugRewards = 50;
constexpr std::int32_t kMaxDebugAmount = 1000000;
constexpr std::int32_t kMaxDebugPulls = 1000;

// The answer of all four loadout functions: the client gets the whole set after a change, not a
// difference. Loadouts become an object under their keys, in the order PlayerData lists them.
Json LoadoutsJson(PlayerData& player)
{
    Json loadouts = Json::object();
    for (const LoadoutRow& loadout : player.Loadouts())
    {
        loadouts[loadout.key] = Json{
            {"name", loadout.name},
            {"components", Json{{"hull", loadout.hull}, {"weapon", loadout.weapon}, {"captain", loadout.captain}}}};
    }
    return Json{{"activeLoadoutKey", player.player()->activeLoadoutKey}, {"loadouts", std::move(loadouts)}};
}

// Hands the caller a row of its own to edit. An edit counts only once it is passed to
// UpdateLoadout.
std::optional<LoadoutRow> FindLoadout(PlayerData& player, const std::string& key)
{
    for (LoadoutRow& loadout : player.Loadouts())
    {
        if (loadout.key == key)
        {
            return std::move(loadout);
        }
    }
    return std::nullopt;
}

// Gives the handlers that take a loadout key the same error for an unknown one.
LoadoutRow RequireLoadout(PlayerData& player, const std::string& key)
{
    auto loadout = FindLoadout(player, key);
    if (!loadout)
    {
        throw FunctionError("LoadoutNotFound", "no loadout with that key");
    }
    return std::move(*loadout);
}

// The two lists may differ: requested is what was due, such as a chest's configured rewards, and
// actual is what the rolls and bonuses made of it.
Json RewardsResponseJson(const std::vector<Reward>& requested, const std::vector<RewardResult>& actual)
{
    return Json{{"requestedRewards", RewardsToJson(requested)}, {"actualRewards", RewardResultsToJson(actual)}};
}

// Request and results are stored as JSON text with the call's time. As part of the call's
// transaction, the log row is dropped with the grant if something later throws.
void LogGrant(FunctionContext& context, const std::string& source, const Json& request,
              const std::vector<RewardResult>& actual)
{
    context.player.LogGrant(source, request.dump(), RewardResultsToJson(actual).dump(), context.nowMs);
}

Json GetUnitLoadouts(FunctionContext& context, const FunctionParams&)
{
    return LoadoutsJson(context.player);
}

Json SetActiveUnitLoadout(FunctionContext& context, const FunctionParams& params)
{
    // Looking the loadout up first keeps the active key from naming one the player does not have.
    const LoadoutRow loadout = RequireLoadout(context.player, params.String(key::kActiveUnitLoadoutKey));
    context.player.SetActiveLoadout(loadout.key);
    return LoadoutsJson(context.player);
}

Json SetUnitLoadoutComponent(FunctionContext& context, const FunctionParams& params)
{
    const std::string componentId = params.String(key::kUnitComponentId);
    LoadoutRow loadout = RequireLoadout(context.player, params.String(key::kUnitLoadoutKey));
    // The catalog is asked before ownership, so an unknown id reports ComponentNotFound.
    // LevelUpUnitComponent asks in the opposite order and reports ComponentNotOwned for the same
    // id.
    const CatalogItem* item = context.content.FindCatalogItem(componentId);
    if (!item)
    {
        throw FunctionError("ComponentNotFound", "not a unit component of the catalog");
    }
    if (!context.player.Instance(componentId))
    {
        throw FunctionError("ComponentNotOwned", "the player does not own this component");
    }
    // The item's class picks the slot, not the client, so a weapon cannot end up as a hull. What
    // is neither hull nor weapon goes to the captain slot. `slot` refers into `loadout`, so the
    // assignment edits the row that is saved next.
    std::string& slot = item->itemClass == protocol::kItemClassHull     ? loadout.hull
                        : item->itemClass == protocol::kItemClassWeapon ? loadout.weapon
                                                                        : loadout.captain;
    slot = componentId;
    context.player.UpdateLoadout(loadout);
    return LoadoutsJson(context.player);
}

Json SetUnitLoadoutName(FunctionContext& context, const FunctionParams& params)
{
    // Trimmed before the checks, so padding does not count toward the limit and is not stored.
    const std::string name = TrimLoadoutName(params.String(key::kName));
    LoadoutRow loadout = RequireLoadout(context.player, params.String(key::kUnitLoadoutKey));
    // Needs its own test because IsValidLoadoutName accepts an empty name.
    if (name.empty())
    {
        throw FunctionError("InvalidName", "a loadout name needs at least one visible character");
    }
    if (!IsValidLoadoutName(name))
    {
        throw FunctionError("InvalidName", "a name has at most 12 characters and no control characters");
    }
    loadout.name = name;
    context.player.UpdateLoadout(loadout);
    return LoadoutsJson(context.player);
}

// Buys exactly one level for tokens and gold. Every check comes before the first write.
Json LevelUpUnitComponent(FunctionContext& context, const FunctionParams& params)
{
    const std::string componentId = params.String(key::kUnitComponentId);
    const auto instance = context.player.Instance(componentId);
    if (!instance)
    {
        throw FunctionError("ComponentNotOwned", "the player does not own this component");
    }
    const CatalogItem* item = context.content.FindCatalogItem(componentId);
    if (!item)
    {
        throw FunctionError("ComponentNotFound", "not a unit component of the catalog");
    }
    // The price of a step is kept under the level it leads to: at level 3 the entry for 4 is read.
    // A level without an entry ends the ladder.
    const std::int64_t next = instance->level + 1;
    const auto cost = item->levels.find(static_cast<std::int32_t>(next));
    if (cost == item->levels.end())
    {
        throw FunctionError("MaxLevelReached", "the component is at its highest level");
    }
    // Having exactly the price is enough, here and for gold.
    if (instance->tokens < cost->second.requiredTokens)
    {
        throw FunctionError("InsufficientTokens", "not enough tokens for the next level");
    }
    const CurrencyInfo* gold = context.content.FindCurrency(kCurrencyGoldId);
    const std::int64_t balance = context.player.Balance(gold->code);
    if (balance < cost->second.requiredGold)
    {
        throw FunctionError("InsufficientGold", "not enough gold for the next level");
    }
    // Only the price is taken: 25 tokens at a price of 20 leave 5 toward the level after.
    const std::int64_t tokens = instance->tokens - cost->second.requiredTokens;
    context.player.UpdateInstance(componentId, next, tokens);
    context.player.SetBalance(gold->code, balance - cost->second.requiredGold);
    // The clamps apply to the answer alone; the values saved above are the unclamped ones.
    return Json{{"unitComponentId", componentId},
                {"level", ClampToInt32(next)},
                {"tokens", ClampToInt32(tokens)},
                {"goldBalance", ClampToInt32(balance - cost->second.requiredGold)}};
}

Json GetUserReputationData(FunctionContext& context, const FunctionParams&)
{
    const PlayerRow* player = context.player.player();
    return Json{{"currentXp", ClampToInt32(player->reputationXp)},
                {"currentLevel", ClampToInt32(player->reputationLevel)},
                {"claimedLevels", context.player.ClaimedLevels()}};
}

// Reached levels can be claimed in any order, because nothing here asks whether the lower ones
// were claimed.
Json ClaimReputationLevel(FunctionContext& context, const FunctionParams& params)
{
    const std::int32_t level = params.Int(key::kLevel);
    const ReputationLevelConfig* config = context.content.FindReputationLevel(level);
    if (!config)
    {
        throw FunctionError("LevelNotFound", "the reputation road has no such level");
    }
    if (level > context.player.player()->reputationLevel)
    {
        throw FunctionError("LevelNotReached", "the level is not reached yet");
    }
    // Marks the level and detects a repeat in one step, ahead of the grants, so a second claim
    // pays nothing. If a grant throws, the mark is rolled back with it and the level stays
    // claimable.
    if (!context.player.InsertClaim(level, context.nowMs))
    {
        throw FunctionError("LevelAlreadyClaimed", "the level was already claimed");
    }
    RewardGranter granter(context.content, context.random, context.player, context.nowMs);
    std::vector<RewardResult> actual;
    for (const Reward& reward : config->rewards)
    {
        granter.Grant(reward, actual);
    }
    LogGrant(context, protocol::kClaimReputationLevel, Json{{key::kLevel, level}}, actual);
    return RewardsResponseJson(config->rewards, actual);
}

// Pays out one battle from the score and position the client reports. No write happens until all
// checks have passed. Stars follow from the score, and stars decide rewards and progress. The
// order at the end matters: the land moves on before the battle list for the answer is built, so
// the client already sees what comes next.
Json CompleteBattle(FunctionContext& context, const FunctionParams& params)
{
    const protocol::BattleCompletion completion = protocol::ReadCompleteBattleParams(params);
    const std::string& battleId = completion.battleId;
    const std::int32_t score = completion.teamScore;
    const std::int32_t position = completion.playerPosition;
    const std::int32_t numberOfPlayers = completion.numberOfUsers;
    PlayerData& player = context.player;

    const BattleConfig* battle = context.content.FindBattle(battleId);
    if (!battle)
    {
        throw FunctionError("BattleNotFound", "no battle with that id");
    }
    const LandConfig* land = context.content.FindLand(battle->landId);
    if (player.player()->reputationLevel < land->reputationLock)
    {
        throw FunctionError("LandLocked", "the battle's land is locked");
    }
    // Compares addresses, not ids, which holds as long as FindBattle and NextBattle both return
    // pointers to the same content objects. A battle the land has already moved past is refused
    // here.
    if (NextBattle(*land, player.LandNextIndex(land->landId)) != battle)
    {
        throw FunctionError("BattleNotAvailable", "the battle is not the land's next battle");
    }
    // Not equality: the first run sends the player alone.
    if (numberOfPlayers < 1 || numberOfPlayers > battle->userCount)
    {
        throw FunctionError("InvalidNumberOfPlayers", "numberOfPlayers is outside the battle's user count");
    }
    // Measured against the number of players sent, not the battle's user count: with 3 players,
    // position 4 is refused even in a battle for 5.
    if (position < 1 || position > numberOfPlayers)
    {
        throw FunctionError("InvalidPosition", "position must be within 1..numberOfPlayers");
    }
    if (score < 0)
    {
        throw FunctionError("InvalidScore", "score must not be negative");
    }
    // A score the battle cannot produce is a forged one: refused, not paid as the maximum.
    if (score > battle->maxScore && !context.settings.clampScoreOverMax)
    {
        throw FunctionError(kInvalidParameters, "score is above the battle's maximum");
    }
    const PlayerRow* row = player.player();
    // Widened before the multiplication, so a large setting cannot overflow int32. A setting of 0
    // turns the limit off.
    const std::int64_t minGapMs = static_cast<std::int64_t>(context.settings.minSecondsBetweenBattles) * 1000;
    // Developers and players with no completed battle yet are not held back. With a setting of 30,
    // a battle 29999 ms after the last one is refused and one after 30000 ms is accepted.
    if (minGapMs > 0 && !row->isDeveloper && row->lastBattleCompletedAt &&
        context.nowMs - *row->lastBattleCompletedAt < minGapMs)
    {
        throw FunctionError("RateLimited", "battles are completed too quickly");
    }

    // Changes something only when clampScoreOverMax let a higher score through: with a maximum of
    // 500, a score of 620 is paid as 500.
    const std::int32_t scoreUsed = std::min(score, battle->maxScore);
    const std::int32_t stars = StarCountForScore(battle->starScoreRequirements, scoreUsed);
    const std::int64_t gold = static_cast<std::int64_t>(battle->goldPerStar) * stars;
    std::vector<Reward> requested;
    // Rewards that come to nothing are left out, so the client gets no entries with amount 0.
    if (stars > 0)
    {
        requested.push_back({"", eRewardType::Star, stars, std::nullopt});
    }
    // XP is a flat amount once enough stars are reached, while gold grows with each star.
    if (stars >= battle->minStarsForRewards && battle->xp > 0)
    {
        requested.push_back({std::string(kReputationXpId), eRewardType::Xp, battle->xp, std::nullopt});
    }
    if (gold > 0)
    {
        // Only the listed amount is clamped; the grant below uses the 64-bit `gold`.
        requested.push_back(
            {std::string(kCurrencyGoldId), eRewardType::VirtualCurrency, ClampToInt32(gold), std::nullopt});
    }

    RewardGranter granter(context.content, context.random, player, context.nowMs);
    std::vector<RewardResult> actual;
    for (const Reward& reward : requested)
    {
        // Currency bypasses Grant because the bonus must be added and flagged. The gold entry is
        // the only currency in the list, which is why `gold` can stand in for the reward's own
        // amount.
        if (reward.type != eRewardType::VirtualCurrency)
        {
            granter.Grant(reward, actual);
            continue;
        }
        // Coming first counts only against other players, so a player alone gets no bonus.
        const bool mvp = position == 1 && numberOfPlayers > 1;
        // Adding 99 rounds the bonus up: 150 gold at 25 percent gives (3750 + 99) / 100 = 38, so
        // 188 are granted while the requested list still says 150.
        const std::int64_t bonus = mvp ? (gold * battle->mvpBonusPercent + 99) / 100 : 0;
        RewardResult result = granter.GrantCurrency(reward.id, gold + bonus);
        result.bonusApplied = bonus > 0;
        actual.push_back(std::move(result));
    }

    // With too few stars the same battle stays the land's next one, though the rewards above are
    // still paid.
    if (stars >= battle->minStarsToAdvance)
    {
        player.SetLandNextIndex(land->landId, player.LandNextIndex(land->landId) + 1);
    }
    // Keeps the score as sent next to the score used, and marks the row when they differ.
    player.RecordBattle(
        {battleId, score, scoreUsed, position, numberOfPlayers, stars, scoreUsed < score ? "scoreClamped" : ""},
        context.nowMs);
    // Written back from the parsed values, so the log holds the parameters the server acted on.
    Json sent = Json::object();
    protocol::WriteCompleteBattleParams(completion, sent);
    LogGrant(context, protocol::kCompleteBattle, sent, actual);
    return Json{{"rewardsResponse", RewardsResponseJson(requested, actual)},
                {"battlesUpdateResponse", BattleSelectJson(context.content, player)}};
}

Json GetUserBattles(FunctionContext& context, const FunctionParams&)
{
    return BattleSelectJson(context.content, context.player);
}

Json GetUserStarSystem(FunctionContext& context, const FunctionParams&)
{
    return StarSystemJson(context.player.Slots(), context.nowMs);
}

// The index is a position in the list, while writes use the row's slotId. Returning a copy lets
// ClaimStarSystemChest pass a temporary list. The sign is tested before the cast, which would turn
// -1 into a huge index.
StarSlot RequireSlot(const std::vector<StarSlot>& slots, std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(slots.size()))
    {
        throw FunctionError("InvalidSlotIndex", "no star-system slot at that index");
    }
    return slots[static_cast<std::size_t>(index)];
}

// Starts the timer of one full slot, and only while no other timer is running.
Json UnlockStarSystemSlot(FunctionContext& context, const FunctionParams& params)
{
    const std::int32_t index = params.Int(key::kSlotIndex);
    const std::vector<StarSlot> slots = context.player.Slots();
    const StarSlot slot = RequireSlot(slots, index);
    const eSlotState state = SlotState(slot, context.content, context.nowMs);
    // Has to come before the search for an unlocking slot, which would otherwise find this very
    // slot and refuse the repeat. The running timer is not restarted.
    if (state == eSlotState::Unlocking)
    {
        return StarSystemJson(slots, context.nowMs); // a repeat of the same unlock
    }
    if (state != eSlotState::Locked)
    {
        throw FunctionError("SlotNotLocked", "the slot is not full or already unlocked");
    }
    // A slot that is already Ready does not block: a finished chest may wait while the next one
    // unlocks.
    if (std::any_of(slots.begin(), slots.end(),
                    [&](const StarSlot& other)
                    { return SlotState(other, context.content, context.nowMs) == eSlotState::Unlocking; }))
    {
        throw FunctionError("AnotherSlotUnlocking", "another slot is unlocking");
    }
    // The end time is fixed now: later content edits do not move running timers.
    const std::int64_t duration =
        static_cast<std::int64_t>(context.content.FindSlotChest(slot.chestId)->unlockTimeSeconds) * 1000;
    // Times are in milliseconds, so a chest of 3600 seconds ends 3600000 after now.
    context.player.StartSlot(slot.slotId, context.nowMs, context.nowMs + duration);
    // Asks for the slots again, because the list taken above was copied before the timer started.
    return StarSystemJson(context.player.Slots(), context.nowMs);
}

Json ClaimStarSystemChest(FunctionContext& context, const FunctionParams& params)
{
    const std::int32_t index = params.Int(key::kSlotIndex);
    const StarSlot slot = RequireSlot(context.player.Slots(), index);
    // Uses the stored end time directly. With an end at 50000, a claim at 49000 passes and one at
    // 48999 is refused. A slot whose timer was not started has no end time and is refused too.
    if (!slot.unlockEndsAt || context.nowMs < *slot.unlockEndsAt - kSlotClaimGraceMs)
    {
        throw FunctionError("SlotNotReady", "the chest is not unlocked yet");
    }
    const ChestConfig* chest = context.content.FindChest(slot.chestId);
    RewardGranter granter(context.content, context.random, context.player, context.nowMs);
    std::vector<RewardResult> actual;
    granter.Grant({slot.chestId, eRewardType::Chest, 1, std::nullopt}, actual);
    // Deleting the slot in the same transaction as the grant makes each chest pay once. `slot` is
    // a copy, so its chestId can still be used for the log.
    context.player.DeleteSlot(slot.slotId);
    LogGrant(context, protocol::kClaimStarSystemChest, Json{{key::kSlotIndex, index}, {"chestId", slot.chestId}},
             actual);
    // The requested list is what the chest's configuration holds; the actual list is what opening
    // it gave.
    return RewardsResponseJson(chest->rewards, actual);
}

// A debug reward must name something that exists and stay within sane amounts.
std::optional<std::string> CheckDebugReward(const Content& content, const Reward& reward)
{
    // Both ends are allowed, 1 and kMaxDebugAmount; 0 and negative amounts are refused.
    const auto amountOk = [](std::int32_t amount) { return amount >= 1 && amount <= kMaxDebugAmount; };
    switch (reward.type)
    {
    case eRewardType::VirtualCurrency:
        return content.FindCurrency(reward.id) && amountOk(reward.amount)
                   ? std::nullopt
                   : std::optional<std::string>("bad currency reward");
    case eRewardType::Token:
        return content.FindCatalogItem(reward.id) && amountOk(reward.amount)
                   ? std::nullopt
                   : std::optional<std::string>("bad token reward");
    case eRewardType::Xp:
        return reward.id == kReputationXpId && amountOk(reward.amount) ? std::nullopt
                                                                       : std::optional<std::string>("bad Xp reward");
    case eRewardType::Star:
        return amountOk(reward.amount) ? std::nullopt : std::optional<std::string>("bad star reward");
    // Chests and unlock tags are matched by id alone, since the amount plays no part in this
    // check.
    case eRewardType::Chest:
        return content.FindChest(reward.id) ? std::nullopt : std::optional<std::string>("unknown chest");
    case eRewardType::UnlockTag:
        return content.HasUnlockTag(reward.id) ? std::nullopt : std::optional<std::string>("unknown unlock tag");
    case eRewardType::Droptable:
    {
        const DroptableMetadata& drop = *reward.metadata;
        // Equal bounds are fine and give a fixed number of pulls; a minimum of 0 is allowed as
        // well.
        const bool pullsOk = drop.minPulls >= 0 && drop.minPulls <= drop.maxPulls && drop.maxPulls <= kMaxDebugPulls &&
                             drop.chancePercentage >= 0 && drop.chancePercentage <= 100;
        // Apart from tokens only known currencies and reputation XP can be drawn, so a debug
        // droptable cannot contain a chest or another droptable.
        const bool drawOk = drop.type == eRewardType::Token
                                ? (drop.id.empty() || content.FindCatalogItem(drop.id)) && drop.minTokens >= 1 &&
                                      drop.minTokens <= drop.maxTokens && drop.maxTokens <= kMaxDebugAmount
                                : (drop.type == eRewardType::VirtualCurrency && content.FindCurrency(drop.id)) ||
                                      (drop.type == eRewardType::Xp && drop.id == kReputationXpId);
        return pullsOk && drawOk ? std::nullopt : std::optional<std::string>("bad droptable");
    }
    }
    // Reached only by a type outside the cases above, since each of them returns.
    return "unknown reward";
}

Json DebugGiveUserRewards(FunctionContext& context, const FunctionParams& params)
{
    const eDebugRewards mode = context.settings.debugRewards;
    // Checked before the parameters are read. Unlike the failures below this is a DomainError, so
    // it is answered with an HTTP status instead of an error envelope.
    if (!(mode == eDebugRewards::All || (mode == eDebugRewards::Developers && context.player.player()->isDeveloper)))
    {
        throw DomainError(eDomainError::Forbidden, "debug rewards are only for development accounts");
    }
    const Json& list = params.Array(key::kRewards);
    if (list.empty() || list.size() > kMaxDebugRewards)
    {
        throw FunctionError("InvalidReward", "give 1 to 50 rewards");
    }
    std::vector<Reward> rewards;
    // The whole list is parsed and checked before the first grant, so one bad entry stops the call
    // before anything is given.
    for (const Json& entry : list)
    {
        std::string error;
        auto reward = ParseReward(entry, error);
        if (reward)
        {
            // Clearing the reward sends a failed check down the same path as a failed parse, with
            // the text already in `error`.
            if (auto problem = CheckDebugReward(context.content, *reward))
            {
                error = *problem;
                reward.reset();
            }
        }
        if (!reward)
        {
            // The number of rewards accepted so far is the zero-based index of the bad one: if the
            // third entry fails, the text says "reward 2".
            throw FunctionError("InvalidReward", "reward " + std::to_string(rewards.size()) + ": " + error);
        }
        rewards.push_back(std::move(*reward));
    }
    RewardGranter granter(context.content, context.random, context.player, context.nowMs);
    std::vector<RewardResult> actual;
    for (const Reward& reward : rewards)
    {
        granter.Grant(reward, actual);
    }
    LogGrant(context, protocol::kDebugGiveUserRewards, RewardsToJson(rewards), actual);
    return RewardsResponseJson(rewards, actual);
}

} // namespace

std::string TrimLoadoutName(std::string_view name)
{
    // Only ASCII spaces: a keyboard pads with them, and other blanks are kept as typed.
    const std::size_t first = name.find_first_not_of(' ');
    // A name that is empty or all spaces ends here. SetUnitLoadoutName turns the empty result into
    // InvalidName.
    if (first == std::string_view::npos)
    {
        return {};
    }
    // Spaces inside the name stay: two spaces, "Ace Pilot" and one more space give first 2, last
    // 10 and a length of 9.
    const std::size_t last = name.find_last_not_of(' ');
    return std::string(name.substr(first, last - first + 1));
}

// Decodes the name as UTF-8 by hand, since the limit is in code points and malformed bytes must be
// refused. An empty name passes, so callers test for that themselves.
bool IsValidLoadoutName(std::string_view name)
{
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < name.size();)
    {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The high bits of the first byte give the length: 110 means 2 bytes, 1110 means 3 and
        // 11110 means 4. A continuation byte (10) in this place gives 0 and is refused.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        // Also stops a sequence cut off at the end of the name, so the loop below does not read
        // past it.
        if (length == 0 || i + length > name.size())
        {
            return false;
        }
        // The mask drops the length bits. For the bytes C3 A9 it is 0x1f, leaving 3; the loop
        // shifts that by 6 and adds 0x29, which gives 0xE9.
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xc0) != 0x80)
            {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to
        // 0, below 0x80, and is refused as overlong.
        static constexpr std::uint32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kMinForLength[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
        {
            return false; // overlong, out of range or a surrogate
        }
        // Control characters: 0x00 to 0x1f, then 0x7f to 0x9f. The second group above 0x7f takes
        // two bytes, so the test needs the decoded value.
        if (codePoint <= 0x1f || (codePoint >= 0x7f && codePoint <= 0x9f))
        {
            return false;
        }
        i += length;
        // The twelfth code point passes and the thirteenth fails. A letter followed by a separate
        // combining accent counts as two.
        if (++codePoints > kUsernameCharacterLimit)
        {
            return false;
        }
    }
    return true;
}

// A handler missing from this list is unknown to FunctionExecutor, which then answers NotFound.
void RegisterServerFunctions(FunctionTable& table)
{
    // Whether each writes is the protocol's, so the client sends request ids for the same functions.
    const std::pair<std::string_view, FunctionHandler> handlers[] = {
        {protocol::kGetUnitLoadouts, GetUnitLoadouts},
        {protocol::kSetActiveUnitLoadout, SetActiveUnitLoadout},
        {protocol::kSetUnitLoadoutComponent, SetUnitLoadoutComponent},
        {protocol::kSetUnitLoadoutName, SetUnitLoadoutName},
        {protocol::kLevelUpUnitComponent, LevelUpUnitComponent},
        {protocol::kGetUserReputationData, GetUserReputationData},
        {protocol::kClaimReputationLevel, ClaimReputationLevel},
        {protocol::kCompleteBattle, CompleteBattle},
        {protocol::kGetUserBattles, GetUserBattles},
        {protocol::kGetUserStarSystem, GetUserStarSystem},
        {protocol::kUnlockStarSystemSlot, UnlockStarSystemSlot},
        {protocol::kClaimStarSystemChest, ClaimStarSystemChest},
        {protocol::kDebugGiveUserRewards, DebugGiveUserRewards},
    };
    for (const auto& [name, handler] : handlers)
    {
        table.Register(std::string(name), protocol::AccessOf(name), handler);
    }
}

} // namespace sf::backend
