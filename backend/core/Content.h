// The content the server serves and plays by: title data, the catalog "Main" and the server-only records, loaded
// from one folder and cross-checked at start. A server with inconsistent content refuses to start.
#pragma once

#include "backend/core/Json.h"
#include "backend/core/Reward.h"
#include "protocol/ItemClasses.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sf::backend
{

inline constexpr std::string_view kCatalogVersionMain = "Main";
inline constexpr std::string_view kComingSoonTag = protocol::kItemTagIsComingSoon;

// Every problem found, one line each, each naming its record, under the folder they were found in.
class TitleContentError : public std::runtime_error
{
public:
    TitleContentError(const std::filesystem::path& folder, std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return _problems; }

private:
    std::vector<std::string> _problems;
};

struct CurrencyInfo
{
    std::string id;
    std::string code;
    std::int64_t hardCap = 0;
};

struct LevelCost
{
    std::int32_t requiredTokens = 0;
    std::int32_t requiredGold = 0;
};

struct CatalogItem
{
    std::string itemId;
    std::string itemClass;
    std::vector<std::string> tags;
    std::int32_t rarity = 1;
    std::int32_t dropTableUnlockReputationLevel = 0;
    // Key n: the cost of reaching level n from n - 1.
    std::map<std::int32_t, LevelCost> levels;
    // Sent as text, exactly as authored.
    std::string customDataText;

    bool IsComingSoon() const;
};

struct ChestConfig
{
    std::string assetId;
    std::vector<Reward> rewards;
};

struct ReputationLevelConfig
{
    std::int32_t xpRequired = 0;
    std::vector<Reward> rewards;
};

struct SlotChestConfig
{
    std::int32_t requiredStars = 0;
    std::int32_t unlockTimeSeconds = 0;
};

struct BattleConfig
{
    std::string battleId;
    std::string landId;
    std::int32_t userCount = 1;
    std::vector<std::int32_t> starScoreRequirements;
    std::int32_t xp = 0;
    std::int32_t goldPerStar = 0;
    std::int32_t mvpBonusPercent = 0;
    std::int32_t maxScore = 0;
    std::int32_t minStarsToAdvance = 0;
    std::int32_t minStarsForRewards = 0;
};

struct LandConfig
{
    std::string landId;
    std::int32_t reputationLock = 1;
    bool repeatLast = false;
    std::vector<BattleConfig> battles;
};

struct StarterItem
{
    std::string itemId;
    std::int32_t level = 1;
    std::int32_t tokens = 0;
};

struct StarterLoadout
{
    std::string key;
    std::string name;
    std::string hull;
    std::string weapon;
    std::string captain;
};

struct StarterKit
{
    std::vector<StarterItem> items;
    std::map<std::string, std::int32_t> currencies; // currency id -> amount
    std::vector<StarterLoadout> loadouts;
    std::string activeLoadoutKey;
    std::int32_t reputationLevel = 1;
    std::int32_t reputationXp = 0;
    std::vector<std::int32_t> claimedLevels;
};

class Content
{
public:
    // Reads and validates the folder; throws TitleContentError listing every problem.
    static Content Load(const std::filesystem::path& folder);

    // The public title-data keys, in the order the client reads them.
    static const std::vector<std::string>& PublicTitleDataKeys();

    // The JSON text of a public record; nothing for unknown and server-only keys.
    const std::string* TitleDataText(std::string_view key) const;

    const std::vector<CatalogItem>& catalog() const { return _catalog; }
    const CatalogItem* FindCatalogItem(std::string_view itemId) const;
    const std::vector<CurrencyInfo>& currencies() const { return _currencies; }
    const CurrencyInfo* FindCurrency(std::string_view currencyId) const;
    const ChestConfig* FindChest(std::string_view chestId) const;
    // Every chest id the server can send, for the cross-check against the client's content.
    std::vector<std::string> ChestIds() const;
    bool HasUnlockTag(std::string_view tagId) const;
    // Levels 1..N without gaps: level L is element L - 1.
    const std::vector<ReputationLevelConfig>& reputationLevels() const { return _reputationLevels; }
    const ReputationLevelConfig* FindReputationLevel(std::int32_t level) const;
    std::int32_t slotCount() const { return _slotCount; }
    const SlotChestConfig* FindSlotChest(std::string_view chestId) const;
    // The chest of the k-th slot a player ever earns (0-based).
    const std::string& ChestForSlot(std::int64_t chestsEarned) const;
    const std::vector<LandConfig>& lands() const { return _lands; }
    const BattleConfig* FindBattle(std::string_view battleId) const;
    const LandConfig* FindLand(std::string_view landId) const;
    const StarterKit& starterKit() const { return _starterKit; }

private:
    std::map<std::string, std::string, std::less<>> _titleData;
    std::vector<CatalogItem> _catalog;
    std::vector<CurrencyInfo> _currencies;
    std::map<std::string, ChestConfig, std::less<>> _chests;
    std::vector<std::string> _unlockTags;
    std::vector<ReputationLevelConfig> _reputationLevels;
    std::int32_t _slotCount = 0;
    std::map<std::string, SlotChestConfig, std::less<>> _slotChests;
    std::vector<std::string> _firstChests;
    std::vector<std::string> _rotation;
    std::vector<LandConfig> _lands;
    StarterKit _starterKit;

    friend class ContentLoader;
};

} // namespace sf::backend
