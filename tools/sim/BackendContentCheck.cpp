#include "tools/sim/BackendContentCheck.h"

#include "backend/core/Content.h"
#include "engine/assets/AssetCatalog.h"
#include "game/content/ContentCheck.h"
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

template <typename Infos>
void AddIds(const Infos& infos, const char* itemClass, std::set<std::pair<std::string, std::string>>& out)
{
    for (const auto& info : infos)
        out.insert({itemClass, info->id()});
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
                         for (const std::string& problem : error.problems())
                             check.Fault(std::string(kBackendFolder), problem);
                         return;
                     }
                     const AssetEntry* defsEntry = check.catalog().Find(UnitDefsInfo::kAssetKey);
                     if (defsEntry == nullptr)
                         return; // the unit check reports a missing definition file
                     std::shared_ptr<UnitDefsInfo> defs;
                     try
                     {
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
                     for (const backend::CatalogItem& item : server.catalog())
                         if (item.itemClass == "Hull" || item.itemClass == "Weapon" || item.itemClass == "Captain")
                             sold.insert({item.itemClass, item.itemId});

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
