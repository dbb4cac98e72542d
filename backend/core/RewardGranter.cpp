/*
 * Applies rewards to a player's rows and reports each as a RewardResult. Grant picks the handler
 * by type; chests and droptables are unfolded by OpenChest and RollDroptable, which come back to
 * Grant or GrantTokens for what they draw, and MergeResults then folds the draws together. State
 * goes through PlayerData at once, so a later reward in the same call sees the level, balance and
 * slots left by an earlier one. An id missing from Content throws for currencies, components and
 * chests, and undoing earlier writes is then up to the transaction's owner.
 */
#include "backend/core/RewardGranter.h"

#include "backend/core/BackendLog.h"
#include "backend/core/Json.h"

#include <algorithm>
#include <stdexcept>

namespace sf::backend
{

namespace
{

// Limit for stored tokens and XP, since RewardResult carries balances as int32.
constexpr std::int64_t kInt32Max = 2147483647;

} // namespace

RewardGranter::RewardGranter(const Content& content, RandomSource& random, PlayerData& player, std::int64_t nowMs)
    : _content(content), _random(random), _player(player), _nowMs(nowMs)
{
}

void RewardGranter::Grant(const Reward& reward, std::vector<RewardResult>& outResults)
{
    switch (reward.type)
    {
    case eRewardType::VirtualCurrency:
        outResults.push_back(GrantCurrency(reward.id, reward.amount));
        break;
    case eRewardType::Token:
        outResults.push_back(GrantTokens(reward.id, reward.amount));
        break;
    case eRewardType::Xp:
        outResults.push_back(GrantXp(reward.amount));
        break;
    case eRewardType::Star:
        outResults.push_back(GrantStars(reward.amount));
        break;
    case eRewardType::UnlockTag:
        _player.AddUnlockTag(reward.id);
        // Reported as 1 even if the player already had the tag, because AddUnlockTag does not tell
        // the two cases apart.
        outResults.push_back({reward.id, eRewardType::UnlockTag, 1, 1, false});
        break;
    case eRewardType::Chest:
    {
        // Collected apart from outResults so that merging covers this chest's draws alone and
        // leaves results already in the list as they are.
        std::vector<RewardResult> drawn;
        OpenChest(reward.id, drawn);
        for (RewardResult& result : MergeResults(drawn))
        {
            outResults.push_back(std::move(result));
        }
        break;
    }
    case eRewardType::Droptable:
    {
        std::vector<RewardResult> drawn;
        // A Droptable must carry metadata; ParseReward returns none without it.
        RollDroptable(*reward.metadata, drawn);
        for (RewardResult& result : MergeResults(drawn))
        {
            outResults.push_back(std::move(result));
        }
        break;
    }
    }
}

// Reports what was really added, not what was asked. With a cap of 1000, a balance of 950 plus 100
// becomes 1000 and amount is 50; a balance of 1200 stays 1200 and amount is 0. A negative amount
// counts as 0.
RewardResult RewardGranter::GrantCurrency(const std::string& currencyId, std::int64_t amount)
{
    const CurrencyInfo* currency = _content.FindCurrency(currencyId);
    if (!currency)
    {
        throw std::logic_error("grant of unknown currency " + currencyId);
    }
    const std::int64_t balance = _player.Balance(currency->code);
    // A balance above a lowered cap is kept, never cut.
    const std::int64_t next =
        std::max(balance, std::min(balance + std::max<std::int64_t>(amount, 0), currency->hardCap));
    if (next != balance)
    {
        _player.SetBalance(currency->code, next);
    }
    return {currencyId, eRewardType::VirtualCurrency, ClampToInt32(next - balance), ClampToInt32(next), false};
}

RewardResult RewardGranter::GrantTokens(const std::string& componentId, std::int64_t amount)
{
    const CatalogItem* item = _content.FindCatalogItem(componentId);
    if (!item)
    {
        throw std::logic_error("grant of unknown component " + componentId);
    }
    amount = std::max<std::int64_t>(amount, 0);
    std::int64_t tokens = 0;
    if (auto instance = _player.Instance(componentId))
    {
        tokens = std::min(instance->tokens + amount, kInt32Max);
        // The level is passed back unchanged because UpdateInstance writes it too.
        _player.UpdateInstance(componentId, instance->level, tokens);
    }
    else
    {
        // The first tokens of a component are its acquisition.
        tokens = std::min(amount, kInt32Max);
        _player.InsertInstance({componentId, item->itemClass, 1, tokens}, _nowMs);
    }
    return {componentId, eRewardType::Token, ClampToInt32(amount), ClampToInt32(tokens), false};
}

// The player row must exist. Each level's xpRequired is counted from zero and paid out of the XP
// held: at level 2 with 80 XP, a grant of 150 makes 230; if level 3 needs 100 and level 4 needs
// 200, the player ends at level 3 with 130.
RewardResult RewardGranter::GrantXp(std::int64_t amount)
{
    const PlayerRow* player = _player.player();
    std::int64_t level = player->reputationLevel;
    std::int64_t xp = std::min(player->reputationXp + std::max<std::int64_t>(amount, 0), kInt32Max);
    while (const ReputationLevelConfig* next = _content.FindReputationLevel(static_cast<std::int32_t>(level + 1)))
    {
        if (xp < next->xpRequired)
        {
            break;
        }
        xp -= next->xpRequired;
        ++level;
    }
    // No next level means the loop ended at the last one, not for lack of XP.
    if (!_content.FindReputationLevel(static_cast<std::int32_t>(level + 1)))
    {
        xp = 0; // the top of the road keeps no XP
    }
    _player.SetReputation(level, xp);
    return {std::string(kReputationXpId), eRewardType::Xp, ClampToInt32(amount), ClampToInt32(xp), false};
}

// Fills slots in order and opens new ones while there is room. With a slot at 3 of 5 stars, a
// grant of 4 puts 2 there, and the other 2 go to the next slot with room or a new one.
RewardResult RewardGranter::GrantStars(std::int64_t stars)
{
    std::vector<StarSlot> slots = _player.Slots();
    std::int64_t remaining = std::max<std::int64_t>(stars, 0);
    while (remaining > 0)
    {
        auto open = std::find_if(slots.begin(), slots.end(),
                                 [&](const StarSlot& slot)
                                 {
                                     const SlotChestConfig* chest = _content.FindSlotChest(slot.chestId);
                                     // A slot whose chest is not in Content takes no stars, yet
                                     // still counts towards the slot limit below.
                                     return chest && slot.stars < chest->requiredStars;
                                 });
        if (open == slots.end())
        {
            if (static_cast<std::int64_t>(slots.size()) >= _content.slotCount())
            {
                break; // a full row drops the rest
            }
            const PlayerRow* player = _player.player();
            // The number of chests earned so far selects the chest, so it must go up by one with
            // each new slot for the selection to move on.
            const std::string& chestId = _content.ChestForSlot(player->chestsEarned);
            _player.AppendSlot(chestId, 0, _nowMs);
            _player.SetChestsEarned(player->chestsEarned + 1);
            // Read again because SetSlotStars needs the id the database gave the new slot. No
            // stars are lost, as each fill below is written before the next pass.
            slots = _player.Slots();
            continue;
        }
        const std::int64_t required = _content.FindSlotChest(open->chestId)->requiredStars;
        const std::int64_t add = std::min(remaining, required - open->stars);
        open->stars += add;
        remaining -= add;
        _player.SetSlotStars(open->slotId, open->stars);
    }
    // The balance reported for stars is the sum over all slots, full ones included.
    std::int64_t held = 0;
    for (const StarSlot& slot : slots)
    {
        held += slot.stars;
    }
    return {"", eRewardType::Star, ClampToInt32(stars), ClampToInt32(held), false};
}

void RewardGranter::OpenChest(const std::string& chestId, std::vector<RewardResult>& outResults)
{
    const ChestConfig* chest = _content.FindChest(chestId);
    if (!chest)
    {
        throw std::logic_error("grant of unknown chest " + chestId);
    }
    for (const Reward& reward : chest->rewards)
    {
        if (reward.type == eRewardType::Droptable)
        {
            // Rolled directly, not through Grant, so the draws stay unmerged until Grant merges
            // the whole chest once.
            RollDroptable(*reward.metadata, outResults);
        }
        else
        {
            Grant(reward, outResults);
        }
    }
}

void RewardGranter::RollDroptable(const DroptableMetadata& drop, std::vector<RewardResult>& outResults)
{
    // r uniform in [0, 100): chance 0 never gives, 100 always does.
    if (_random.UniformInt(0, 99) >= drop.chancePercentage)
    {
        return;
    }
    // When minPulls is not below maxPulls, UniformInt returns minPulls, which gives a fixed number
    // of pulls.
    const std::int64_t pulls = _random.UniformInt(drop.minPulls, drop.maxPulls);
    if (pulls <= 0)
    {
        return;
    }
    if (drop.type != eRewardType::Token)
    {
        // Other types are granted once with the pulls as the amount: 3 pulls of a currency give 3
        // units. The cast loses nothing, since both bounds are int32.
        Reward unit{drop.id, drop.type, static_cast<std::int32_t>(pulls), std::nullopt};
        Grant(unit, outResults);
        return;
    }
    std::vector<const CatalogItem*> eligible;
    // A named component skips the rarity, level and coming-soon filters, which apply only when
    // drawing from the whole catalog.
    if (!drop.id.empty())
    {
        if (const CatalogItem* item = _content.FindCatalogItem(drop.id))
        {
            eligible.push_back(item);
        }
    }
    else
    {
        // Read at roll time, so XP granted earlier in the same chest can already widen the choice.
        const std::int64_t level = _player.player()->reputationLevel;
        for (const CatalogItem& item : _content.catalog())
        {
            if (item.rarity == drop.rarity && item.dropTableUnlockReputationLevel <= level && !item.IsComingSoon())
            {
                eligible.push_back(&item);
            }
        }
    }
    if (eligible.empty())
    {
        BackendLog::Warning("droptable of rarity " + std::to_string(drop.rarity) + " has no eligible component");
        return;
    }
    for (std::int64_t pull = 0; pull < pulls; ++pull)
    {
        // Each pull picks afresh from the full list, so one component can come up several times;
        // MergeResults later joins those results.
        const auto pick = _random.UniformInt(0, static_cast<std::int64_t>(eligible.size()) - 1);
        const std::int64_t tokens = _random.UniformInt(drop.minTokens, drop.maxTokens);
        outResults.push_back(GrantTokens(eligible[static_cast<std::size_t>(pick)]->itemId, tokens));
    }
}

std::vector<RewardResult> MergeResults(const std::vector<RewardResult>& results)
{
    std::vector<RewardResult> merged;
    for (const RewardResult& result : results)
    {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const RewardResult& m) { return m.type == result.type && m.id == result.id; });
        if (same == merged.end())
        {
            merged.push_back(result);
        }
        else
        {
            // Added in 64 bits and then clamped, so the sum cannot overflow.
            same->amount = ClampToInt32(static_cast<std::int64_t>(same->amount) + result.amount);
            // Results arrive in grant order, so the last balance is the current one. Starting from
            // 10 tokens, grants of 5 and 7 report balances 15 and 22 and merge into amount 12,
            // balance 22.
            same->newBalance = result.newBalance;
            same->bonusApplied = same->bonusApplied || result.bonusApplied;
        }
    }
    return merged;
}

} // namespace sf::backend
