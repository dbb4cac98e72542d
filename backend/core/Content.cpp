/*
 * Reads the game's content from JSON files, checks it, and offers it for lookup. Content::Load
 * hands the folder to a ContentLoader, which reads all the files first and then fills one Content
 * record by record, adding each fault to a shared problem list. The load order matters, since
 * later records are checked against tables that earlier ones filled. A single problem makes the
 * load throw, so the lookups and other users of a loaded Content can rely on the rules checked
 * here. Lookups return pointers or references into the Content, which must therefore outlive them.
 */
#include "backend/core/Content.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace sf::backend
{

namespace
{

// The same six names are read with served set to true in Run. A key added here also needs such a
// read, or TitleDataText returns null for it.
const std::vector<std::string> kPublicKeys{"StartUpConfig",  "ChestInfo",      "CurrenciesInfo",
                                           "ReputationRoad", "UnlockTagsInfo", "StarSystemInfo"};

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Builds the exception text: one heading with the folder and the count, then each problem on its
// own indented line.
std::string JoinProblems(const std::filesystem::path& folder, const std::vector<std::string>& problems)
{
    std::string text = "invalid backend content in " + folder.string() + " (" + std::to_string(problems.size()) +
                       (problems.size() == 1 ? " problem):" : " problems):");
    for (const std::string& problem : problems)
    {
        text += "\n  " + problem;
    }
    return text;
}

} // namespace

// The base class is initialised before the member, so the text is built from the list before the
// list is moved away.
TitleContentError::TitleContentError(const std::filesystem::path& folder, std::vector<std::string> problems)
    : std::runtime_error(JoinProblems(folder, problems)), _problems(std::move(problems))
{
}

bool CatalogItem::IsComingSoon() const
{
    return std::find(tags.begin(), tags.end(), kComingSoonTag) != tags.end();
}

// Reads each record, collecting every problem instead of stopping at the first, so one start names them all.
class ContentLoader
{
public:
    explicit ContentLoader(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Works in two stages with a check after each, so it throws either for unreadable files or for
    // faults in their contents, never for a mixture. To be called once, as it moves the result
    // out.
    Content Run()
    {
        const Json startUp = ReadFile("StartUpConfig", "title-data/StartUpConfig.json", true);
        const Json chests = ReadFile("ChestInfo", "title-data/ChestInfo.json", true);
        const Json currencies = ReadFile("CurrenciesInfo", "title-data/CurrenciesInfo.json", true);
        const Json road = ReadFile("ReputationRoad", "title-data/ReputationRoad.json", true);
        const Json tags = ReadFile("UnlockTagsInfo", "title-data/UnlockTagsInfo.json", true);
        const Json starSystem = ReadFile("StarSystemInfo", "title-data/StarSystemInfo.json", true);
        // The last argument is false for these four, which keeps their text out of the title data.
        const Json catalog = ReadFile("Catalog Main", "catalog/Main.json", false);
        const Json battles = ReadFile("BattleInfo", "server/BattleInfo.json", false);
        const Json rules = ReadFile("StarSystemRules", "server/StarSystemRules.json", false);
        const Json starter = ReadFile("StarterKit", "server/StarterKit.json", false);
        // Stops here because a failed read leaves a null value, and the loaders would report each
        // of its fields as missing on top of the real cause.
        if (!_problems.empty())
        {
            throw TitleContentError(_folder, _problems);
        }
        CheckStartUpConfig(startUp);
        LoadCurrencies(currencies);
        LoadUnlockTags(tags);
        LoadCatalog(catalog);
        // Rewards name currencies, components, chests and tags, so those come first; chests before the road.
        LoadChests(chests);
        LoadRoad(road);
        // Needs the chests, as every slot chest must be one of them.
        LoadStarSystem(starSystem, rules);
        // Needs the road, as a land's reputation lock must be one of its levels.
        LoadBattles(battles);
        // Comes last: the kit refers to catalog items, currencies and road levels.
        LoadStarterKit(starter);
        if (!_problems.empty())
        {
            throw TitleContentError(_folder, _problems);
        }
        // A member is not moved by a plain return, so without std::move the whole content would be
        // copied.
        return std::move(_content);
    }

private:
    Json ReadFile(const std::string& record, const std::string& relative, bool served)
    {
        const std::filesystem::path path = _folder / relative;
        std::ifstream file(path, std::ios::binary);
        if (!file)
        {
            Problem(record, "cannot read " + relative);
            return Json();
        }
        std::stringstream text;
        text << file.rdbuf();
        // The false turns off exceptions: bad JSON gives a discarded value, which becomes one more
        // entry in the problem list instead of ending the load.
        Json json = Json::parse(text.str(), nullptr, false);
        if (json.is_discarded())
        {
            Problem(record, relative + " is not valid JSON");
            return Json();
        }
        if (served)
        {
            // Stores the text written again from the parsed value, so the layout of the file is
            // not kept. This happens before the record is checked, but a failed check discards the
            // whole content.
            _content._titleData[record] = json.dump();
        }
        return json;
    }

    // Recording a problem does not stop the loaders, and many go on to store the faulty entry.
    // That entry never gets out, because Run throws once the list is not empty.
    void Problem(const std::string& record, const std::string& what) { _problems.push_back(record + ": " + what); }

    // An int32 field of `object`; reports and returns `fallback` when missing or not an int32.
    std::int32_t Int(const std::string& record, const Json& object, const char* key, std::int32_t fallback = 0)
    {
        // The type is tested first because Member may have handed the caller a null value. The
        // contains test must come before the indexing, since operator[] on a const value does not
        // handle a missing key.
        if (!object.is_object() || !object.contains(key))
        {
            Problem(record, Quoted(key) + " is missing");
            return fallback;
        }
        const auto value = JsonInt32(object[key]);
        if (!value)
        {
            Problem(record, Quoted(key) + " is not an int32");
            // Callers pass a fallback that fits their own range check where they want a single
            // report: a missing rarity becomes 1 and does not also fail the "at least 1" test.
            return fallback;
        }
        return *value;
    }

    std::string String(const std::string& record, const Json& object, const char* key)
    {
        if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        {
            // The caller goes on with an empty string, so a missing id can lead to a second report
            // when it is looked up.
            Problem(record, Quoted(key) + " is missing or not a string");
            return {};
        }
        return object[key].get<std::string>();
    }

    const Json& Member(const std::string& record, const Json& object, const char* key, bool wantArray)
    {
        // Static so that the returned reference stays valid. Looping over a null value runs zero
        // times, which lets callers iterate over the result without testing it.
        static const Json kNull;
        if (!object.is_object() || !object.contains(key) ||
            (wantArray ? !object[key].is_array() : !object[key].is_object()))
        {
            Problem(record, Quoted(key) + (wantArray ? " must be an array" : " must be an object"));
            return kNull;
        }
        // Refers into the object passed in, which must live as long as the result is used.
        return object[key];
    }

    void CheckStartUpConfig(const Json& json)
    {
        // Checks only and keeps nothing, since the record is used through its title data text.
        const Json& versions = Member("StartUpConfig", json, "supportedClientVersions", false);
        for (const auto& [platform, list] : versions.items())
        {
            // The test is whether JsonInt32 returned a value, not what the value is, so version 0
            // passes.
            if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const Json& v) { return JsonInt32(v); }))
            {
                Problem("StartUpConfig", "versions of " + Quoted(platform) + " must be an array of int32");
            }
        }
    }

    void LoadCurrencies(const Json& json)
    {
        std::set<std::string> ids;
        std::set<std::string> codes;
        for (const Json& entry : Member("CurrenciesInfo", json, "virtualCurrencies", true))
        {
            CurrencyInfo currency;
            currency.id = String("CurrenciesInfo", entry, "id");
            const std::string record = "CurrenciesInfo " + Quoted(currency.id);
            currency.code = String(record, entry, "code");
            currency.hardCap = Int(record, entry, "hardCap");
            if (currency.hardCap < 0)
            {
                Problem(record, "hardCap must not be negative");
            }
            // insert reports false in second when the value was already present, so one step both
            // records and checks. Both names must be unique because content refers to the id and
            // stored balances to the code.
            if (!ids.insert(currency.id).second || !codes.insert(currency.code).second)
            {
                Problem(record, "duplicate currency id or code");
            }
            _content._currencies.push_back(std::move(currency));
        }
        if (!ids.contains(std::string(kCurrencyGoldId)))
        {
            Problem("CurrenciesInfo", Quoted(kCurrencyGoldId) + " is missing (battles and level-ups pay in it)");
        }
    }

    void LoadUnlockTags(const Json& json)
    {
        if (!json.is_array())
        {
            Problem("UnlockTagsInfo", "must be an array");
            return;
        }
        for (const Json& entry : json)
        {
            const std::string id = String("UnlockTagsInfo", entry, "id");
            // A linear search suits the plain list, which keeps the tags in file order.
            if (std::find(_content._unlockTags.begin(), _content._unlockTags.end(), id) != _content._unlockTags.end())
            {
                Problem("UnlockTagsInfo", "duplicate tag " + Quoted(id));
            }
            _content._unlockTags.push_back(id);
        }
    }

    void LoadCatalog(const Json& json)
    {
        // A missing version reads as an empty string and so fails the same comparison as a wrong
        // one.
        if (json.value("catalogVersion", "") != kCatalogVersionMain)
        {
            Problem("Catalog Main", "\"catalogVersion\" must be \"Main\"");
        }
        std::set<std::string> ids;
        for (const Json& entry : Member("Catalog Main", json, "items", true))
        {
            CatalogItem item;
            item.itemId = String("Catalog Main", entry, "itemId");
            const std::string record = "Catalog Main item " + Quoted(item.itemId);
            // Ids must be unique because FindCatalogItem returns the first match and would hide a
            // second entry.
            if (!ids.insert(item.itemId).second)
            {
                Problem(record, "duplicate item id");
            }
            item.itemClass = String(record, entry, "itemClass");
            if (item.itemClass != protocol::kItemClassHull && item.itemClass != protocol::kItemClassWeapon &&
                item.itemClass != protocol::kItemClassCaptain)
            {
                Problem(record, "itemClass must be Hull, Weapon or Captain");
            }
            for (const Json& tag : Member(record, entry, "tags", true))
            {
                if (tag.is_string())
                {
                    item.tags.push_back(tag.get<std::string>());
                }
                else
                {
                    Problem(record, "tags must be strings");
                }
            }
            const Json& custom = Member(record, entry, "customData", false);
            // Kept as text in full, in addition to the few fields read from it below.
            item.customDataText = custom.dump();
            item.rarity = Int(record, custom, "rarity", 1);
            if (item.rarity < 1)
            {
                Problem(record, "rarity must be at least 1");
            }
            item.dropTableUnlockReputationLevel = Int(record, custom, "dropTableUnlockReputationLevel");
            const Json& levels = Member(record, custom, "levels", false);
            // Starts at 2 because each entry is the cost of reaching that level, and level 1 is
            // where an item begins.
            std::int32_t expected = 2;
            for (const auto& [key, cost] : levels.items())
            {
                // With keys 2, 3, 5 the count stands at 4 when "5" comes up. The loop then ends,
                // as the later keys would be out of step too and only repeat the complaint.
                if (key != std::to_string(expected))
                {
                    Problem(record, "level keys must run 2, 3, ... without gaps; found " + Quoted(key));
                    break;
                }
                const LevelCost levelCost{Int(record, cost, "requiredTokens"), Int(record, cost, "requiredGold")};
                if (levelCost.requiredTokens < 0 || levelCost.requiredGold < 0)
                {
                    Problem(record, "level " + key + " costs must not be negative");
                }
                // The key is the level just checked; the increment then sets what the next key
                // must be.
                item.levels[expected++] = levelCost;
            }
            _content._catalog.push_back(std::move(item));
        }
    }

    // A reward of content: a known kind whose id exists. `allowed` lists the kinds this place may give.
    std::optional<Reward> ContentReward(const std::string& record, const Json& json,
                                        std::initializer_list<eRewardType> allowed)
    {
        // Gives nothing for a reward that cannot be parsed or is of a kind not allowed here. A
        // reward with an unknown id or a bad amount is still returned, with its problem recorded.
        std::string error;
        auto reward = ParseReward(json, error);
        if (!reward)
        {
            Problem(record, error);
            return std::nullopt;
        }
        if (std::find(allowed.begin(), allowed.end(), reward->type) == allowed.end())
        {
            Problem(record, "a " + std::string(RewardTypeName(reward->type)) + " reward is not allowed here");
            return std::nullopt;
        }
        // A droptable is judged by its metadata instead of an id and amount of its own, so it
        // returns before the checks further down. The dereference relies on ParseReward setting
        // metadata for this kind.
        if (reward->type == eRewardType::Droptable)
        {
            const DroptableMetadata& drop = *reward->metadata;
            if (drop.type != eRewardType::Token && drop.type != eRewardType::VirtualCurrency)
            {
                Problem(record, "a droptable may draw only Token or VirtualCurrency");
            }
            // Zero pulls are allowed, so a droptable may give nothing. Equal limits are allowed as
            // well and fix the number: 2 and 2 mean exactly two pulls.
            if (drop.minPulls < 0 || drop.maxPulls < drop.minPulls || drop.chancePercentage < 0 ||
                drop.chancePercentage > 100)
            {
                Problem(record, "droptable needs 0 <= minPulls <= maxPulls and chancePercentage in 0..100");
            }
            if (drop.type == eRewardType::Token)
            {
                // A token draw either names one component or leaves the id empty, and only then
                // does the rarity have to be valid.
                if (!drop.id.empty() && !_content.FindCatalogItem(drop.id))
                {
                    Problem(record, "droptable names unknown component " + Quoted(drop.id));
                }
                if (drop.id.empty() && drop.rarity < 1)
                {
                    Problem(record, "droptable rarity must be at least 1");
                }
                if (drop.minTokens < 1 || drop.maxTokens < drop.minTokens)
                {
                    Problem(record, "droptable needs 1 <= minTokens <= maxTokens");
                }
            }
            else if (drop.type == eRewardType::VirtualCurrency && !_content.FindCurrency(drop.id))
            {
                Problem(record, "droptable names unknown currency " + Quoted(drop.id));
            }
            return reward;
        }
        // Each kind is looked up in its own table, which must be loaded by now. Xp has one
        // permitted id, and for Star the id is not checked.
        const bool known = (reward->type == eRewardType::VirtualCurrency && _content.FindCurrency(reward->id)) ||
                           (reward->type == eRewardType::Token && _content.FindCatalogItem(reward->id)) ||
                           (reward->type == eRewardType::Chest && _content.FindChest(reward->id)) ||
                           (reward->type == eRewardType::UnlockTag && _content.HasUnlockTag(reward->id)) ||
                           (reward->type == eRewardType::Xp && reward->id == kReputationXpId) ||
                           reward->type == eRewardType::Star;
        if (!known)
        {
            Problem(record, "unknown " + std::string(RewardTypeName(reward->type)) + " id " + Quoted(reward->id));
        }
        // Chest and UnlockTag rewards are exempt, so content may leave their amount at zero.
        if (reward->type != eRewardType::Chest && reward->type != eRewardType::UnlockTag && reward->amount < 1)
        {
            Problem(record, "reward amount must be at least 1");
        }
        return reward;
    }

    void LoadChests(const Json& json)
    {
        for (const auto& [chestId, entry] : Member("ChestInfo", json, "chests", false).items())
        {
            const std::string record = "ChestInfo chest " + Quoted(chestId);
            ChestConfig chest;
            chest.assetId = String(record, entry, "assetId");
            if (chest.assetId != chestId)
            {
                Problem(record, "assetId must equal the chest id (screens use either as the text id)");
            }
            for (const Json& reward : Member(record, entry, "rewards", true))
            {
                // Chests are not in the allowed list and a droptable cannot draw one, so no chest
                // can contain another and their order in the file does not matter.
                if (auto parsed = ContentReward(
                        record, reward, {eRewardType::VirtualCurrency, eRewardType::Token, eRewardType::Droptable}))
                {
                    chest.rewards.push_back(std::move(*parsed));
                }
            }
            _content._chests[chestId] = std::move(chest);
        }
    }

    void LoadRoad(const Json& json)
    {
        // The road starts at 1, unlike the item levels, because level 1 has an entry with rewards
        // of its own.
        std::int32_t expected = 1;
        for (const auto& [key, entry] : Member("ReputationRoad", json, "levels", false).items())
        {
            const std::string record = "ReputationRoad level " + Quoted(key);
            // Stopping at the first gap keeps the list dense, which FindReputationLevel needs to
            // turn a level into an index.
            if (key != std::to_string(expected))
            {
                Problem("ReputationRoad", "level keys must run 1, 2, ... without gaps; found " + Quoted(key));
                break;
            }
            ReputationLevelConfig level;
            level.xpRequired = Int(record, entry, "xpRequired");
            // The first level is where a player starts, so it must cost 0; each later one must
            // cost at least 1.
            if (expected == 1 ? level.xpRequired != 0 : level.xpRequired < 1)
            {
                Problem(record, expected == 1 ? "level 1 needs xpRequired 0" : "xpRequired must be at least 1");
            }
            for (const Json& reward : Member(record, entry, "rewards", true))
            {
                if (auto parsed = ContentReward(record, reward,
                                                {eRewardType::Chest, eRewardType::Token, eRewardType::VirtualCurrency}))
                {
                    level.rewards.push_back(std::move(*parsed));
                }
            }
            // Level 1 is left out of this rule and may have no reward or several. A reward that
            // ContentReward refused is not counted, so it can cause this report too.
            if (expected >= 2 && level.rewards.size() != 1)
            {
                Problem(record, "each level above 1 has exactly one reward (the road shows one)");
            }
            // Level n lands at index n - 1.
            _content._reputationLevels.push_back(std::move(level));
            ++expected;
        }
        if (_content._reputationLevels.empty())
        {
            Problem("ReputationRoad", "has no levels");
        }
    }

    void LoadStarSystem(const Json& info, const Json& rules)
    {
        // The slot count and slot chests come from the public record, while the order in which
        // chests are given comes from StarSystemRules, which is not put in the title data.
        _content._slotCount = Int("StarSystemInfo", info, "slotCount");
        if (_content._slotCount < 1)
        {
            Problem("StarSystemInfo", "slotCount must be at least 1");
        }
        for (const auto& [chestId, entry] : Member("StarSystemInfo", info, "slotChests", false).items())
        {
            const std::string record = "StarSystemInfo slot chest " + Quoted(chestId);
            // The values are matched to the fields by position, so a change in the order of
            // SlotChestConfig's fields must be repeated here.
            const SlotChestConfig chest{Int(record, entry, "requiredStars"), Int(record, entry, "unlockTimeSeconds")};
            if (chest.requiredStars < 1 || chest.unlockTimeSeconds < 0)
            {
                Problem(record, "needs requiredStars >= 1 and unlockTimeSeconds >= 0");
            }
            if (!_content.FindChest(chestId))
            {
                Problem(record, "is not a chest of ChestInfo");
            }
            _content._slotChests[chestId] = chest;
        }
        // Checks against the slot chests stored by the loop above, so it must run after that loop.
        // The id is printed with dump because it may not be a string at all.
        const auto readList = [&](const char* key, std::vector<std::string>& out)
        {
            for (const Json& id : Member("StarSystemRules", rules, key, true))
            {
                if (!id.is_string() || !_content.FindSlotChest(id.get<std::string>()))
                {
                    Problem("StarSystemRules",
                            std::string(key) + " names " + id.dump() + ", which is not in slotChests");
                }
                else
                {
                    out.push_back(id.get<std::string>());
                }
            }
        };
        // This list may be empty; ChestForSlot then uses the rotation from the first chest on.
        readList("firstChests", _content._firstChests);
        readList("rotation", _content._rotation);
        // ChestForSlot takes a remainder by the size of this list, so an empty one would divide by
        // zero.
        if (_content._rotation.empty())
        {
            Problem("StarSystemRules", "rotation must not be empty");
        }
    }

    void LoadBattles(const Json& json)
    {
        // Declared outside the land loop so that battle ids are unique across all lands:
        // FindBattle searches by battle id alone.
        std::set<std::string> battleIds;
        std::set<std::string> landIds;
        // The number of levels is also the highest level, because the road has no gaps.
        const auto topLevel = static_cast<std::int32_t>(_content._reputationLevels.size());
        for (const Json& landJson : Member("BattleInfo", json, "lands", true))
        {
            LandConfig land;
            land.landId = String("BattleInfo", landJson, "landId");
            const std::string landRecord = "BattleInfo land " + Quoted(land.landId);
            if (!landIds.insert(land.landId).second)
            {
                Problem(landRecord, "duplicate land id");
            }
            land.reputationLock = Int(landRecord, landJson, "reputationLock", 1);
            if (land.reputationLock < 1 || land.reputationLock > topLevel)
            {
                Problem(landRecord, "reputationLock must be a level of the reputation road");
            }
            // A land that leaves the field out does not repeat its last battle.
            land.repeatLast = landJson.value("repeatLast", false);
            for (const Json& entry : Member(landRecord, landJson, "battles", true))
            {
                BattleConfig battle;
                battle.battleId = String(landRecord, entry, "battleId");
                // Lets a caller who found the battle by its id get back to the land.
                battle.landId = land.landId;
                const std::string record = "BattleInfo battle " + Quoted(battle.battleId);
                if (!battleIds.insert(battle.battleId).second)
                {
                    Problem(record, "duplicate battle id");
                }
                battle.userCount = Int(record, entry, "userCount", 1);
                battle.xp = Int(record, entry, "xp");
                battle.goldPerStar = Int(record, entry, "goldPerStar");
                battle.mvpBonusPercent = Int(record, entry, "mvpBonusPercent");
                battle.maxScore = Int(record, entry, "maxScore");
                battle.minStarsToAdvance = Int(record, entry, "minStarsToAdvance");
                battle.minStarsForRewards = Int(record, entry, "minStarsForRewards");
                for (const Json& requirement : Member(record, entry, "starScoreRequirements", true))
                {
                    // An entry that is not an int32 becomes 0, which the check below is sure to
                    // catch: 10, "x", 30 turns into 10, 0, 30, and 10 is not below 0.
                    battle.starScoreRequirements.push_back(JsonInt32(requirement).value_or(0));
                }
                const auto& req = battle.starScoreRequirements;
                const auto starCount = static_cast<std::int32_t>(req.size());
                // The empty test must come first, as front needs an element. adjacent_find looks
                // for a neighbour pair whose left value is not smaller, so 100, 200, 200 is
                // refused: two equal limits would make one star count unreachable.
                if (req.empty() || req.front() < 1 ||
                    std::adjacent_find(req.begin(), req.end(), std::greater_equal<>()) != req.end())
                {
                    Problem(record, "starScoreRequirements must be non-empty, positive and strictly ascending");
                }
                if (battle.userCount < 1 || battle.xp < 1 || battle.goldPerStar < 0 || battle.maxScore < 1 ||
                    battle.mvpBonusPercent < 0 || battle.mvpBonusPercent > 100)
                {
                    Problem(record,
                            "needs userCount >= 1, xp >= 1 (the land button needs its Xp reward), goldPerStar >= 0, "
                            "maxScore >= 1, mvpBonusPercent in 0..100");
                }
                // The highest possible star count is the number of requirements. With three of
                // them, 0 to 3 are accepted, while a minimum of 4 could never be met.
                if (battle.minStarsToAdvance < 0 || battle.minStarsToAdvance > starCount ||
                    battle.minStarsForRewards < 0 || battle.minStarsForRewards > starCount)
                {
                    Problem(record, "minStarsToAdvance and minStarsForRewards must be within the star count");
                }
                // Must stay after the checks, because req refers to a list inside battle that is
                // moved away here.
                land.battles.push_back(std::move(battle));
            }
            if (land.battles.empty())
            {
                Problem(landRecord, "has no battles");
            }
            _content._lands.push_back(std::move(land));
        }
    }

    void LoadStarterKit(const Json& json)
    {
        const std::string record = "StarterKit";
        // Filled in place. Accounts::CreateAccount copies the kit into each new account and leaves
        // out checks that are made here.
        StarterKit& kit = _content._starterKit;
        for (const Json& entry : Member(record, json, "items", true))
        {
            StarterItem item{String(record, entry, "itemId"), Int(record, entry, "level", 1),
                             Int(record, entry, "tokens")};
            // An item at level 1 needs no entry in levels, which starts at 2. An item given at
            // level 4 needs the key 4, otherwise the kit would hand out a level the catalog does
            // not have.
            const CatalogItem* catalogItem = _content.FindCatalogItem(item.itemId);
            if (!catalogItem)
            {
                Problem(record, "item " + Quoted(item.itemId) + " is not in the catalog");
            }
            else if (item.level < 1 || item.tokens < 0 || (item.level > 1 && !catalogItem->levels.contains(item.level)))
            {
                Problem(record, "item " + Quoted(item.itemId) + " has an impossible level or tokens");
            }
            kit.items.push_back(std::move(item));
        }
        for (const auto& [currencyId, amount] : Member(record, json, "currencies", false).items())
        {
            const auto value = JsonInt32(amount);
            // The order of the tests matters: the value is dereferenced only after it is known to
            // exist.
            if (!_content.FindCurrency(currencyId) || !value || *value < 0)
            {
                Problem(record,
                        "currency " + Quoted(currencyId) + " is unknown or its amount is not a non-negative int32");
            }
            else
            {
                kit.currencies[currencyId] = *value;
            }
        }
        // True only if the id has the wanted class and is among the kit's items, so a weapon in
        // the hull place is refused. It reads the items, which must be loaded before the loadouts.
        const auto owns = [&](const std::string& id, const char* itemClass)
        {
            const CatalogItem* item = _content.FindCatalogItem(id);
            return item && item->itemClass == itemClass &&
                   std::any_of(kit.items.begin(), kit.items.end(),
                               [&](const StarterItem& i) { return i.itemId == id; });
        };
        for (const Json& entry : Member(record, json, "loadouts", true))
        {
            StarterLoadout loadout{String(record, entry, "key"), String(record, entry, "name"),
                                   String(record, entry, "hull"), String(record, entry, "weapon"),
                                   String(record, entry, "captain")};
            if (!owns(loadout.hull, protocol::kItemClassHull) || !owns(loadout.weapon, protocol::kItemClassWeapon) ||
                !owns(loadout.captain, protocol::kItemClassCaptain))
            {
                Problem(record, "loadout " + Quoted(loadout.key) + " must use a starter hull, weapon and captain");
            }
            kit.loadouts.push_back(std::move(loadout));
        }
        kit.activeLoadoutKey = String(record, json, "activeLoadoutKey");
        // Also true when there are no loadouts, so a kit without one is refused here.
        if (std::none_of(kit.loadouts.begin(), kit.loadouts.end(),
                         [&](const StarterLoadout& l) { return l.key == kit.activeLoadoutKey; }))
        {
            Problem(record, "activeLoadoutKey is not one of its loadouts");
        }
        const Json& reputation = Member(record, json, "reputation", false);
        kit.reputationLevel = Int(record, reputation, "level", 1);
        kit.reputationXp = Int(record, reputation, "xp");
        // FindReputationLevel returns null for a level outside the road, which covers both too low
        // and too high.
        if (!_content.FindReputationLevel(kit.reputationLevel) || kit.reputationXp < 0)
        {
            Problem(record, "reputation level must be on the road and xp non-negative");
        }
        for (const Json& level : Member(record, reputation, "claimed", true))
        {
            const auto value = JsonInt32(level);
            // With a kit at level 3, claims for 1 to 3 are accepted and 4 is refused. Reached
            // levels may be left out of the list, and stay unclaimed for the new player.
            if (!value || *value < 1 || *value > kit.reputationLevel)
            {
                Problem(record, "claimed levels must be reached levels");
            }
            else
            {
                kit.claimedLevels.push_back(*value);
            }
        }
    }

    std::filesystem::path _folder;
    // Built up by the loaders and used by them for lookups at the same time, which is why a table
    // must be filled before a record that refers to it.
    Content _content;
    std::vector<std::string> _problems;
};

Content Content::Load(const std::filesystem::path& folder)
{
    // The loader lives for this one call; the caller gets complete content or a TitleContentError.
    return ContentLoader(folder).Run();
}

const std::vector<std::string>& Content::PublicTitleDataKeys()
{
    return kPublicKeys;
}

const std::string* Content::TitleDataText(std::string_view key) const
{
    // Holds only the records read as served, so asking for BattleInfo gives null although that
    // file was loaded.
    const auto found = _titleData.find(key);
    return found == _titleData.end() ? nullptr : &found->second;
}

const CatalogItem* Content::FindCatalogItem(std::string_view itemId) const
{
    // Searches the list from the start each time. The pointer stays valid because the catalog does
    // not change after loading.
    const auto found =
        std::find_if(_catalog.begin(), _catalog.end(), [&](const CatalogItem& i) { return i.itemId == itemId; });
    return found == _catalog.end() ? nullptr : &*found;
}

const CurrencyInfo* Content::FindCurrency(std::string_view currencyId) const
{
    // Matches the id used in content, not the code used for balances.
    const auto found =
        std::find_if(_currencies.begin(), _currencies.end(), [&](const CurrencyInfo& c) { return c.id == currencyId; });
    return found == _currencies.end() ? nullptr : &*found;
}

const ChestConfig* Content::FindChest(std::string_view chestId) const
{
    const auto found = _chests.find(chestId);
    return found == _chests.end() ? nullptr : &found->second;
}

std::vector<std::string> Content::ChestIds() const
{
    std::vector<std::string> ids;
    // Follows the order of the chest map, not necessarily that of the file.
    for (const auto& [id, chest] : _chests)
    {
        ids.push_back(id);
    }
    return ids;
}

bool Content::HasUnlockTag(std::string_view tagId) const
{
    return std::find(_unlockTags.begin(), _unlockTags.end(), tagId) != _unlockTags.end();
}

const ReputationLevelConfig* Content::FindReputationLevel(std::int32_t level) const
{
    // Levels count from 1, so 0 and anything above the last level give null instead of reading
    // outside the list.
    if (level < 1 || level > static_cast<std::int32_t>(_reputationLevels.size()))
    {
        return nullptr;
    }
    return &_reputationLevels[static_cast<std::size_t>(level - 1)];
}

const SlotChestConfig* Content::FindSlotChest(std::string_view chestId) const
{
    const auto found = _slotChests.find(chestId);
    return found == _slotChests.end() ? nullptr : &found->second;
}

// Gives the chest for a player who has already earned this many. The count must not be negative,
// as it is cast to an unsigned index; new accounts start at 0.
const std::string& Content::ChestForSlot(std::int64_t chestsEarned) const
{
    const auto firsts = static_cast<std::int64_t>(_firstChests.size());
    if (chestsEarned < firsts)
    {
        return _firstChests[static_cast<std::size_t>(chestsEarned)];
    }
    // With 2 first chests and a rotation of 3, counts 0 and 1 use the first list, count 2 gives
    // rotation index 0, and count 6 gives (6 - 2) % 3 = 1.
    const auto index = (chestsEarned - firsts) % static_cast<std::int64_t>(_rotation.size());
    return _rotation[static_cast<std::size_t>(index)];
}

const BattleConfig* Content::FindBattle(std::string_view battleId) const
{
    // Goes through the battles of every land; the first match is the only one, since loading
    // refuses duplicate ids.
    for (const LandConfig& land : _lands)
    {
        for (const BattleConfig& battle : land.battles)
        {
            if (battle.battleId == battleId)
            {
                return &battle;
            }
        }
    }
    return nullptr;
}

const LandConfig* Content::FindLand(std::string_view landId) const
{
    const auto found =
        std::find_if(_lands.begin(), _lands.end(), [&](const LandConfig& l) { return l.landId == landId; });
    return found == _lands.end() ? nullptr : &*found;
}

} // namespace sf::backend
