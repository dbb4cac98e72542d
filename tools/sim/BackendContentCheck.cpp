/*
 * Compares the content the backend serves with what the game can show and play, as one check named
 * "backend" in the content check registry. The check loads the backend folder, tests that the
 * reward icon keys have sprites, then builds two sets of (class, id) pairs, one from the game's
 * unit definitions and one from the backend's catalog, and faults whatever is in one set only.
 * Faults go to the shared check context. A failed load ends the check, while a failure among the
 * icons is reported and the comparison still runs.
 */
#include "tools/sim/BackendContentCheck.h"

#include "backend/core/Content.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/content/ContentCheck.h"
#include "game/progression/RewardIcon.h"
#include "game/progression/ServerCachedData.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefsInfo.h"
#include "game/units/UnitDefsUserInfo.h"

#include <set>
#include <string>

namespace sf
{
namespace
{

constexpr const char* kBackendFolder = "backend";

// Ids are stored beside their class, so the same id under Hull and Weapon stays two entries, and a
// repeated pair collapses into one.
template <typename Infos>
void AddIds(const Infos& infos, const char* itemClass, std::set<std::pair<std::string, std::string>>& out)
{
    for (const auto& info : infos)
        out.insert({itemClass, info->id()});
}

// A key the title data lacks yields a default-built value, so the result is never null. Text that
// is not JSON makes the parse throw, which the caller of CheckRewardIcons turns into a fault.
template <typename T> std::shared_ptr<const T> ReadTitleData(const backend::Content& server, const char* key)
{
    auto value = std::make_shared<T>();
    if (const std::string* text = server.TitleDataText(key))
        ReadServerValue(Json::parse(*text), *value);
    return value;
}

// Every reward the title data can name shows an icon at every size, lit and greyed, and every chest has its
// open picture: the screens build these keys from the reward model.
void CheckRewardIcons(ContentCheckContext& check, const backend::Content& server)
{
    // The cache is built on the reporter, so the reporter is declared first and destroyed last.
    ServerAnalyticsReporter analytics;
    ServerCachedData cache(analytics);
    cache.SetChestInfo(ReadTitleData<ChestInfo>(server, "ChestInfo"));
    cache.SetCurrenciesInfo(ReadTitleData<CurrenciesInfo>(server, "CurrenciesInfo"));
    cache.SetUnlockTagsInfo(ReadTitleData<std::vector<UnlockTagInfo>>(server, "UnlockTagsInfo"));

    std::vector<std::pair<eRewardType, std::string>> rewards = {
        {eRewardType::Star, ""}, {eRewardType::Xp, "ReputationXp"}, {eRewardType::Token, ""}};
    for (const auto& [id, chest] : cache.chestInfo()->chests)
        rewards.emplace_back(eRewardType::Chest, id);
    for (const CurrencyInfo& currency : cache.currenciesInfo()->virtualCurrencies)
        rewards.emplace_back(eRewardType::VirtualCurrency, currency.id);
    for (const UnlockTagInfo& tag : *cache.unlockTagsInfo())
        rewards.emplace_back(eRewardType::UnlockTag, tag.id);

    // Each reward gives 4 sizes times 2 states, 8 keys, and each chest one more for its open
    // picture. With 2 chests, 1 currency and 1 tag there are 7 rewards, so 56 + 2 = 58 keys.
    std::vector<std::string> keys;
    for (const auto& [type, id] : rewards)
        for (const eSize size : {eSize::Small, eSize::Medium, eSize::Large, eSize::ExtraLarge})
            for (const bool activated : {true, false})
                keys.push_back(RewardIcon::GetIconId(cache, type, id, activated, size));
    for (const auto& [id, chest] : cache.chestInfo()->chests)
        keys.push_back(chest.assetId + "OpenLargeSprite");

    const std::set<std::string> sprites = CatalogSpriteKeys(check.catalog());
    for (const std::string& key : keys)
        if (!sprites.contains(key))
            check.Fault(std::string(kBackendFolder) + "/title-data",
                        "no sprite has the reward icon key \"" + key + "\"");
    // The count is of keys tested; a key shared by two rewards counts twice.
    check.Count("reward icons", static_cast<int>(keys.size()));
}

} // namespace

void RegisterBackendContentChecks(ContentCheckRegistry& registry)
{
    registry.Add("backend",
                 [](ContentCheckContext& check)
                 {
                     const auto folder = check.catalog().root() / kBackendFolder;
                     backend::Content server;
                     try
                     {
                         server = backend::Content::Load(folder);
                     }
                     catch (const backend::TitleContentError& error)
                     {
                         // The load hands over its problems together, so each becomes its own
                         // fault; without loaded content there is nothing left to compare.
                         for (const std::string& problem : error.problems())
                             check.Fault(std::string(kBackendFolder), problem);
                         return;
                     }
                     try
                     {
                         CheckRewardIcons(check, server);
                     }
                     catch (const std::exception& e)
                     {
                         check.Fault(std::string(kBackendFolder) + "/title-data", e.what());
                     }
                     const AssetEntry* defsEntry = check.catalog().Find(UnitDefsInfo::kAssetKey);
                     if (defsEntry == nullptr)
                         return; // the unit check reports a missing definition file
                     std::shared_ptr<UnitDefsInfo> defs;
                     try
                     {
                         // The scope lasts for this read alone and ends with the try block.
                         UnitCatalogScope scope(check.catalog());
                         defs = UnitDefsInfo::FromJson(ReadJsonFile(check.catalog().PathOf(*defsEntry)));
                     }
                     catch (const ContentError&)
                     {
                         defs = nullptr; // the unit check names the fault
                     }
                     if (defs == nullptr)
                         return;

                     std::set<std::pair<std::string, std::string>> game;
                     AddIds(defs->user().hull().infos(), "Hull", game);
                     AddIds(defs->user().weapon().infos(), "Weapon", game);
                     AddIds(defs->user().captain().infos(), "Captain", game);

                     std::set<std::pair<std::string, std::string>> sold;
                     // Catalog items of other classes are left out, or they would be faulted as
                     // unknown components.
                     for (const backend::CatalogItem& item : server.catalog())
                         if (item.itemClass == "Hull" || item.itemClass == "Weapon" || item.itemClass == "Captain")
                             sold.insert({item.itemClass, item.itemId});

                     // With hulls A and B in the game and A and C on sale, this loop faults C
                     // against the backend's catalog and the next faults B against the definition
                     // file.
                     for (const auto& [itemClass, id] : sold)
                         if (!game.contains({itemClass, id}))
                             check.Fault(std::string(kBackendFolder) + "/catalog: " + id,
                                         "the backend grants a " + itemClass + " the game does not define");
                     for (const auto& [itemClass, id] : game)
                         if (!sold.contains({itemClass, id}))
                             check.Fault(defsEntry->path + ": " + id,
                                         "no " + itemClass + " of this id in the backend's catalog");
                     check.Count("backend components", static_cast<int>(sold.size()));
                 });
}

} // namespace sf
